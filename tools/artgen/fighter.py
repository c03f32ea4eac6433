# Writes the fighter's template and animation controllers into content/.
# Run it after changing the fighter here; the JSON it writes is what the game reads.
import copy
import json
import os
OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content')) + '/'

# ---------------- template ----------------
# The fighter is drawn at K times the size of its parts, on a "Rig" child so that the root's
# scale stays the facing (+1 / -1) that the controls set. The rig is lifted so the feet (1.1 below
# the unscaled root) stay on the ground line, 1.1 below the root.
K = 1.68
FEET = 1.1
RIG = {"name": "Rig", "position": [0, round(FEET * (K - 1), 4)], "scale": [K, K]}
# A sturdier build than the bare art: parts are widened a little on their own axes.
SCALES = {"player/torso": [1.22, 1.04], "player/head": [1.08, 1.08], "player/upper_arm": [1.2, 1.0],
          "player/forearm": [1.15, 1.0], "player/thigh": [1.2, 1.0], "player/shin": [1.1, 1.0]}
def sprite(name, pos, spr, order, layer='Player', scale=None):
    if scale is None: scale = SCALES.get(spr)
    extra = {"scale": scale} if scale else {}
    return {"name": name, "position": pos, **extra,
            "components": [{"type": "SpriteRenderer", "sprite": spr, "sortingLayer": layer, "order": order}]}

def limb(name, pos, upper, lower, o1, o2, lower_off, extra=None):
    fore = {"name": lower[0], "position": [0, lower[1]],
            "children": [sprite("Sprite", lower_off, lower[2], o2)]}
    if extra: fore["children"].append(extra)
    return {"name": name, "position": pos, "children": [sprite("Sprite", upper[0], upper[1], o1), fore]}

def collider_child(tag, offset, size, name=None):
    return {"name": name or tag, "tag": tag, "active": False,
            "components": [{"type": "Collider2D", "offset": offset, "size": size}]}

sword = {"name": "Sword", "position": [0, -0.36], "children": [sprite("Sprite", [0.52, 0], "player/sword", 10)]}
torso = {"name": "Torso", "position": [0, -0.05], "children": [
    sprite("Sprite", [0, 0.33], "player/torso", 6),
    {"name": "Head", "position": [0.02, 0.64], "children": [sprite("Sprite", [0.02, 0.27], "player/head", 7)]},
    limb("ArmB", [-0.1, 0.56], ([0, -0.19], "player/upper_arm"), ("Fore", -0.38, "player/forearm"), 1, 2, [0, -0.2]),
    limb("ArmF", [0.08, 0.56], ([0, -0.19], "player/upper_arm"), ("Fore", -0.38, "player/forearm"), 9, 11, [0, -0.2], sword),
]}
body = {"name": "Body", "components": [
    {"type": "Player_Body_Checker", "player_Con": ""},
    # Wider than the body collider, so a bullet reaches the hurtbox a frame before it vanishes on the body.
    {"type": "Collider2D", "offset": [0, 0.0], "size": [1.5, 2.1]},
    {"type": "Animator", "controller": "PlayerHit"},
    {"type": "AudioSource", "clip": "player_hurt", "spatial": True}],
    "children": [
    {"name": "BodyCollider", "tag": "Player_Collider", "components": [{"type": "Collider2D", "offset": [0, 0.0], "size": [0.6, 2.0]}]},
    limb("LegB", [-0.09, -0.05], ([0, -0.25], "player/thigh"), ("Shin", -0.5, "player/shin"), 3, 3, [0.08, -0.28]),
    limb("LegF", [0.09, -0.05], ([0, -0.25], "player/thigh"), ("Shin", -0.5, "player/shin"), 4, 4, [0.08, -0.28]),
    torso,
    {"name": "HitSpark", "position": [0.15, 0.35], "active": False,
     "components": [{"type": "SpriteRenderer", "sprite": "player/fx_hit", "sortingLayer": "Effects", "order": 1}]},
]}
player = {"name": "Player", "tag": "Player", "components": [
    {"type": "PlayerController", "bulletPrefab": "Shuriken"},
    {"type": "Animator", "controller": "Player"},
    {"type": "Rigidbody2D"},
    {"type": "AudioSource", "spatial": True}],
    "children": [dict(RIG, children=[
    body,
    # Experience comes from strikes that land: once a blow, on the first enemy it meets.
    dict(collider_child("Player_Attack", [1.0, 0.1], [1.7, 1.6]), components=[
        {"type": "Collider2D", "offset": [1.0, 0.1], "size": [1.7, 1.6]},
        {"type": "ContactRelay", "tags": ["Enemy"], "oncePerActivation": True,
         "onContact": [{"target": "", "op": "AddExp"}]}]),
    collider_child("Player_Skill_3", [0, 0.2], [4.2, 2.2]),
    collider_child("Player_Skill_4", [0, -0.6], [7.0, 1.4]),
    collider_child("Player_Skill_5", [2.1, 0.2], [4.6, 2.2]),
    {"name": "SlashFx", "position": [1.0, 0.3], "active": False,
     "components": [{"type": "SpriteRenderer", "sprite": "player/fx_slash", "sortingLayer": "Effects", "order": 0}]},
    {"name": "ShockFx", "position": [0, -0.75], "active": False,
     "components": [{"type": "SpriteRenderer", "sprite": "player/fx_shockwave", "sortingLayer": "Effects", "order": 0}]},
])]}
json.dump(player, open(OUT + 'templates/Player.json', 'w'), indent=1)

shuriken = {"name": "Shuriken", "tag": "Player_Skill_2", "components": [
    {"type": "Suriken_Controller", "is_Suriken_Player": True},
    {"type": "Collider2D", "size": [0.45 * K, 0.45 * K]},
    {"type": "Animator", "controller": "Shuriken"}],
    # Drawn well over the fighter's scale: a thrown star must be seen across the lane.
    "children": [{"name": "Star", "scale": [2.6, 2.6], "components": [
        {"type": "SpriteRenderer", "sprite": "player/shuriken", "sortingLayer": "Effects", "order": 2}]}]}
json.dump(shuriken, open(OUT + 'templates/Shuriken.json', 'w'), indent=1)

# ---------------- fighter animations ----------------
J = {'B': 'Body', 'LB': 'Body/LegB', 'LBS': 'Body/LegB/Shin', 'LF': 'Body/LegF', 'LFS': 'Body/LegF/Shin',
     'T': 'Body/Torso', 'H': 'Body/Torso/Head', 'AB': 'Body/Torso/ArmB', 'ABF': 'Body/Torso/ArmB/Fore',
     'AF': 'Body/Torso/ArmF', 'AFF': 'Body/Torso/ArmF/Fore', 'SW': 'Body/Torso/ArmF/Fore/Sword'}
J = {k: 'Rig/' + v for k, v in J.items()}  # the animator sits on the root, above the rig
BASE = {'LB': -14, 'LBS': -8, 'LF': 16, 'LFS': -12, 'T': 0, 'H': 0, 'AB': -10, 'ABF': 95,
        'AF': 25, 'AFF': 70, 'SW': -40, 'Bx': 0, 'By': 0, 'Br': 0, 'Bs': 1}

def P(**kw):
    p = dict(BASE); p.update(kw); return p

def clip(length, keys, loop=False, events=(), extra=None):
    tracks = {}
    for name in BASE:
        if name in ('Bx', 'By', 'Br', 'Bs'):
            path, prop = 'Rig/Body', {'Bx': 'x', 'By': 'y', 'Br': 'rotation', 'Bs': 'scaleX'}[name]
        else:
            path, prop = J[name], 'rotation'
        vals = [[t, p[name]] for t, p in keys]
        if all(v[1] == BASE[name] for v in vals) and name in ('Bx', 'By', 'Br', 'Bs'):
            continue
        tracks.setdefault(path, {})[prop] = vals
    for path, props in (extra or {}).items():
        tracks.setdefault('Rig/' + path, {}).update(props)
    return {"length": length, "loop": loop, "tracks": tracks, "events": [list(e) for e in events]}

def window(t0, t1, length):
    return [[0, False], [t0, True], [t1, False]]

idle = clip(1.2, [(0, P()), (0.6, P(T=-3, H=2, AFF=76, By=-0.02)), (1.2, P())], loop=True)
run = clip(0.5, [
    (0, P(LF=38, LFS=-20, LB=-32, LBS=-40, AB=40, ABF=80, AF=5, AFF=80, T=-8, By=0)),
    (0.125, P(LF=5, LFS=-60, LB=5, LBS=-10, AB=5, ABF=90, AF=20, AFF=75, T=-8, By=0.07)),
    (0.25, P(LF=-32, LFS=-40, LB=38, LBS=-20, AB=-30, ABF=100, AF=35, AFF=65, T=-8, By=0)),
    (0.375, P(LF=5, LFS=-10, LB=5, LBS=-60, AB=5, ABF=90, AF=20, AFF=75, T=-8, By=0.07)),
    (0.5, P(LF=38, LFS=-20, LB=-32, LBS=-40, AB=40, ABF=80, AF=5, AFF=80, T=-8, By=0))], loop=True)

def strike(length, keys, blow, hit_window, sound, fx=None, collider_scale=None):
    ev = [(blow, sound), (length, 'EndSkill')]
    extra = {'Player_Attack': {'active': [[0, False], [hit_window[0], True], [hit_window[1], False]]}}
    if collider_scale:
        extra['Player_Attack']['scaleX'] = [[0, collider_scale], [length, collider_scale]]
    if fx: extra.update(fx)
    return clip(length, keys, events=ev, extra=extra)

# 1: jab with the rear fist
a1 = strike(0.36, [(0, P()), (0.07, P(AB=20, ABF=110, T=4, LF=20)),
                   (0.13, P(AB=92, ABF=-2, T=-14, H=6, Bx=0.18, LF=30, LFS=-4, LB=-24, AF=10, AFF=80)),
                   (0.22, P(AB=92, ABF=-2, T=-14, H=6, Bx=0.18, LF=30, LFS=-4, LB=-24, AF=10, AFF=80)),
                   (0.36, P())], 0.12, (0.12, 0.22), 'Add_Sound_Punch_Hit',
            fx={'Body/HitSpark': {}})
a1['tracks'].pop('Rig/Body/HitSpark')
a1['tracks']['Rig/SlashFx'] = {'active': [[0, False], [0.13, True], [0.2, False]], 'sprite': [[0, 'player/fx_hit']],
                           'x': [[0, 1.25]], 'y': [[0, 0.55]], 'scaleX': [[0.13, 0.5], [0.2, 0.9]],
                           'scaleY': [[0.13, 0.5], [0.2, 0.9]]}
# 2: front kick
a2 = strike(0.42, [(0, P()), (0.08, P(LF=50, LFS=-90, T=8, AB=30, ABF=110)),
                   (0.15, P(LF=98, LFS=-6, LB=-8, LBS=-4, T=16, H=-6, AB=40, ABF=100, AF=-10, AFF=60, Bx=0.1, By=0.05)),
                   (0.26, P(LF=98, LFS=-6, LB=-8, LBS=-4, T=16, H=-6, AB=40, ABF=100, AF=-10, AFF=60, Bx=0.1, By=0.05)),
                   (0.42, P())], 0.14, (0.14, 0.26), 'Add_Sound_Punch_Hit')
a2['tracks']['Rig/SlashFx'] = {'active': [[0, False], [0.15, True], [0.23, False]], 'sprite': [[0, 'player/fx_hit']],
                           'x': [[0, 1.35]], 'y': [[0, -0.2]], 'scaleX': [[0.15, 0.5], [0.23, 0.9]],
                           'scaleY': [[0.15, 0.5], [0.23, 0.9]]}
# 3: overhead sword cut
a3 = strike(0.46, [(0, P()), (0.12, P(AF=175, AFF=30, SW=-10, T=10, H=4, AB=60, ABF=90)),
                   (0.2, P(AF=70, AFF=10, SW=-60, T=-16, Bx=0.22, LF=34, LFS=-6, LB=-26)),
                   (0.3, P(AF=50, AFF=6, SW=-70, T=-18, Bx=0.22, LF=34, LFS=-6, LB=-26)),
                   (0.46, P())], 0.18, (0.18, 0.3), 'Add_Sound_Sword_Hit')
a3['tracks']['Rig/SlashFx'] = {'active': [[0, False], [0.17, True], [0.3, False]], 'sprite': [[0, 'player/fx_slash']],
                           'x': [[0, 1.0]], 'y': [[0, 0.3]], 'rotation': [[0.17, 20], [0.3, -10]],
                           'scaleX': [[0, 1]], 'scaleY': [[0, 1]]}
# 4: spinning wide cut with a lunge
a4 = strike(0.56, [(0, P()), (0.1, P(Bs=1, AF=95, AFF=0, SW=-80, T=6)),
                   (0.18, P(Bs=-1, AF=95, AFF=0, SW=-80, T=-6, Bx=0.2)),
                   (0.26, P(Bs=1, AF=92, AFF=0, SW=-90, T=-14, Bx=0.45, LF=38, LFS=-6, LB=-30)),
                   (0.38, P(Bs=1, AF=92, AFF=0, SW=-90, T=-14, Bx=0.45, LF=38, LFS=-6, LB=-30)),
                   (0.56, P())], 0.24, (0.24, 0.36), 'Add_Sound_Sword_Hit', collider_scale=1.3)
a4['tracks']['Rig/SlashFx'] = {'active': [[0, False], [0.24, True], [0.38, False]], 'sprite': [[0, 'player/fx_slash']],
                           'x': [[0, 1.4]], 'y': [[0, 0.1]], 'rotation': [[0.24, -60], [0.38, -100]],
                           'scaleX': [[0, 1.3]], 'scaleY': [[0, 1.3]]}

def skill(length, keys, events, extra):
    return clip(length, keys, events=list(events) + [(length, 'EndSkill')], extra=extra)

throw_up = dict(AB=150, ABF=60, T=8, LF=24)
throw_out = dict(AB=88, ABF=-4, T=-12, Bx=0.12, LF=30, LB=-24)
s1 = skill(0.8, [(0, P()), (0.12, P(**throw_up)), (0.18, P(**throw_out)), (0.28, P(**throw_up)),
                 (0.38, P(**throw_out)), (0.48, P(**throw_up)), (0.58, P(**throw_out)), (0.8, P())],
           [(0.18, 'Add_Suriken'), (0.38, 'Add_Suriken'), (0.58, 'Add_Suriken')], {})
spin = dict(AF=95, AFF=0, SW=-88, AB=-60, ABF=20)
s2 = skill(0.9, [(0, P()), (0.1, P(**spin, T=6)), (0.2, P(**spin, Bs=-1)), (0.3, P(**spin, Bs=1)),
                 (0.4, P(**spin, Bs=-1)), (0.5, P(**spin, Bs=1)), (0.6, P(**spin, Bs=-1)), (0.7, P(**spin, Bs=1, T=-10)),
                 (0.9, P())],
           [(0.15, 'Add_Sound_Skill_2')],
           {'Player_Skill_3': {'active': [[0, False], [0.15, True], [0.35, False], [0.45, True], [0.65, False]]},
            'SlashFx': {'active': [[0, False], [0.12, True], [0.7, False]], 'sprite': [[0, 'player/fx_slash']],
                        'x': [[0, 0]], 'y': [[0, 0.2]], 'rotation': [[0.12, 0], [0.7, -1080]],
                        'scaleX': [[0.12, 1.6], [0.7, 1.9]], 'scaleY': [[0.12, 1.6], [0.7, 1.9]]}})
crouch = dict(By=-0.18, LF=60, LFS=-80, LB=30, LBS=-70, T=-10)
s3 = skill(1.0, [(0, P()), (0.12, P(**crouch)), (0.3, P(By=1.3, AF=175, AFF=40, SW=0, T=10, LF=50, LFS=-90, LB=10, LBS=-80, AB=150, ABF=40)),
                 (0.4, P(By=1.35, AF=175, AFF=40, SW=0, T=10, LF=50, LFS=-90, LB=10, LBS=-80, AB=150, ABF=40)),
                 (0.5, P(By=-0.15, AF=40, AFF=-10, SW=-120, T=-30, H=10, LF=60, LFS=-80, LB=30, LBS=-70, AB=20, ABF=60)),
                 (0.8, P(By=-0.15, AF=40, AFF=-10, SW=-120, T=-30, H=10, LF=60, LFS=-80, LB=30, LBS=-70, AB=20, ABF=60)),
                 (1.0, P())],
           [(0.5, 'Add_Sound_Skill_3')],
           {'Player_Skill_4': {'active': [[0, False], [0.5, True], [0.7, False]]},
            'ShockFx': {'active': [[0, False], [0.5, True], [0.85, False]],
                        'scaleX': [[0.5, 0.3], [0.85, 2.2]], 'scaleY': [[0.5, 0.6], [0.65, 1.3], [0.85, 0.4]]}})
cutA = dict(AF=160, AFF=20, SW=-20, T=8)
cutB = dict(AF=60, AFF=0, SW=-80, T=-20, LF=40, LFS=-6, LB=-30)
s4 = skill(1.1, [(0, P()), (0.12, P(**cutA, Bx=0.3)), (0.22, P(**cutB, Bx=0.8)), (0.34, P(**cutA, Bx=0.9)),
                 (0.46, P(**cutB, Bx=1.2)), (0.6, P(**cutA, Bx=1.2)), (0.72, P(**cutB, Bx=1.4)),
                 (0.9, P(**cutB, Bx=1.4)), (1.1, P())],
           [(0.22, 'Add_Sound_Skill_4'), (0.72, 'Add_Sound_Skill_4')],
           {'Player_Skill_5': {'active': [[0, False], [0.2, True], [0.3, False], [0.45, True], [0.55, False],
                                          [0.7, True], [0.8, False]]},
            'SlashFx': {'active': [[0, False], [0.2, True], [0.85, False]], 'sprite': [[0, 'player/fx_slash']],
                        'x': [[0.2, 1.8], [0.5, 2.3], [0.85, 2.6]], 'y': [[0, 0.3]],
                        'rotation': [[0.2, 30], [0.3, -40], [0.45, 60], [0.55, -30], [0.7, 40], [0.85, -60]],
                        'scaleX': [[0.2, 1.5], [0.85, 2.1]], 'scaleY': [[0.2, 1.5], [0.85, 2.1]]}})
tuck = dict(LF=80, LFS=-120, LB=50, LBS=-110, AB=120, ABF=40, AF=110, AFF=30, SW=-60, T=-6)
jump = clip(0.7, [(0, P()), (0.08, P(By=-0.1, LF=40, LFS=-60, LB=20, LBS=-50)), (0.22, P(By=1.0, **tuck)),
                  (0.35, P(By=1.35, **tuck)), (0.5, P(By=1.0, **tuck)), (0.64, P(By=0.0, LF=40, LFS=-60, LB=20, LBS=-50)),
                  (0.7, P())], events=[(0.7, 'EndJump')])
death = clip(1.0, [(0, P()), (0.15, P(Br=14, Bx=-0.15, T=10, H=14, AB=-40, AF=-20, AFF=20)),
                   (0.55, P(Br=84, Bx=-0.5, By=-0.78, T=6, H=12, AB=150, ABF=10, AF=140, AFF=10, SW=-20,
                            LF=40, LFS=-30, LB=10, LBS=-10)),
                   (0.7, P(Br=90, Bx=-0.5, By=-0.84, T=4, H=10, AB=160, ABF=0, AF=165, AFF=0, SW=-95,
                           LF=8, LFS=-6, LB=-4, LBS=-4)),
                   (1.0, P(Br=90, Bx=-0.5, By=-0.84, T=4, H=10, AB=160, ABF=0, AF=165, AFF=0, SW=-95,
                           LF=8, LFS=-6, LB=-4, LBS=-4))])

states = {"Idle": "idle", "Run": "run", "Jump": "jump", "Death": "death"}
clips = {"idle": idle, "run": run, "jump": jump, "death": death}
trans = [{"from": "Idle", "to": "Run", "when": {"Run": True}},
         {"from": "Run", "to": "Idle", "when": {"Run": False}},
         {"from": "Run", "to": "Idle", "when": {"Idle": "trigger"}},
         {"from": "Any", "to": "Death", "when": {"Death": "trigger"}}]
params = {"Run": "bool", "Idle": "trigger", "Jum": "trigger", "Death": "trigger"}
actions = []
for i, c in enumerate([a1, a2, a3, a4], 1):
    clips[f"attack{i}"] = c; states[f"Attack{i}"] = f"attack{i}"; params[f"Attack {i}"] = "trigger"
    actions.append((f"Attack{i}", f"Attack {i}"))
for i, c in enumerate([s1, s2, s3, s4], 1):
    clips[f"skill{i}"] = c; states[f"Skill{i}"] = f"skill{i}"; params[f"Skill {i}"] = "trigger"
    actions.append((f"Skill{i}", f"Skill {i}"))
actions.append(("Jump", "Jum"))
# Actions start only from Idle or Run: an Any transition would let a fresh trigger win over the
# pending "Idle" of the clip that just ended, and that stale "Idle" would then cut the new clip.
for st, trig in actions:
    for src in ("Idle", "Run"):
        trans.append({"from": src, "to": st, "when": {trig: "trigger"}})
    trans.append({"from": st, "to": "Idle", "when": {"Idle": "trigger"}})
ctl = {"parameters": params, "entry": "Idle", "clips": clips, "states": states, "transitions": trans}
json.dump(ctl, open(OUT + 'animations/Player.json', 'w'), indent=1)

# hit flash on the hurtbox (paths from the Body object)
parts = ['LegB/Sprite', 'LegB/Shin/Sprite', 'LegF/Sprite', 'LegF/Shin/Sprite', 'Torso/Sprite', 'Torso/Head/Sprite',
         'Torso/ArmB/Sprite', 'Torso/ArmB/Fore/Sprite', 'Torso/ArmF/Sprite', 'Torso/ArmF/Fore/Sprite']
hit_tracks = {p: {"color": [[0, "#ff4a4a"], [0.12, "#ff9090"], [0.3, "#ffffff"]]} for p in parts}
hit_tracks['HitSpark'] = {"active": [[0, True], [0.16, False]], "scaleX": [[0, 0.6], [0.16, 1.1]],
                          "scaleY": [[0, 0.6], [0.16, 1.1]]}
hit = {"parameters": {"Hit_Active": "trigger", "Hit_Idle": "trigger"}, "entry": "Idle",
       "clips": {"none": {"length": 1.0, "loop": True, "tracks": {}},
                 "hit": {"length": 0.3, "loop": False, "tracks": hit_tracks, "events": [[0.3, "End_Hit_Player"]]}},
       "states": {"Idle": "none", "Hit": "hit"},
       "transitions": [{"from": "Any", "to": "Hit", "when": {"Hit_Active": "trigger"}, "self": True},
                       {"from": "Hit", "to": "Idle", "when": {"Hit_Idle": "trigger"}}]}
json.dump(hit, open(OUT + 'animations/PlayerHit.json', 'w'), indent=1)

spin_ctl = {"parameters": {}, "entry": "Spin",
            "clips": {"spin": {"length": 0.3, "loop": True, "tracks": {"Star": {"rotation": [[0, 0], [0.3, -360]]}}}},
            "states": {"Spin": "spin"}, "transitions": []}
json.dump(spin_ctl, open(OUT + 'animations/Shuriken.json', 'w'), indent=1)
print("ok")
