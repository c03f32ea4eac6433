# Writes the ten bosses' templates, animation controllers and SVG parts into content/.
# Run it after changing a boss here; the JSON it writes is what the game reads.
import json, os, sys
sys.path.insert(0, os.path.dirname(__file__))
import boss_art as art
import boss_motions

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content"))
SPR = f"{ROOT}/sprites/bosses"
os.makedirs(SPR, exist_ok=True)
os.makedirs(f"{ROOT}/templates", exist_ok=True)
os.makedirs(f"{ROOT}/animations", exist_ok=True)

def write(path, text):
    with open(path, "w") as f:
        f.write(text)

def wjson(path, obj):
    with open(path, "w") as f:
        json.dump(obj, f, indent=1)
        f.write("\n")

GROUND = -4.7      # where the fighters' feet are
STAND_Y = -3.4     # spawner puts the boss root here
LAYER = "Enemy 28"

# n, name, scale, distance, interval, torso(kind,w,h,c,c2,acc), head(kind,skin,acc,eye), arm(col,glove,claw),
# leg(col,boot), weapon, cape colours or None, bullets
BOSSES = [
 dict(n=5, scale=1.9, dist=2.9, skill=8, torso=("bulky",130,105,"#ff8f3f","#b5501a","#5d4037"),
      head=("brute","#f2b48a","#6d4c41","#ffeb3b"), arm=("#f2b48a","#6d4c41",False), leg=("#5d4037","#3e2723"),
      weapon="gauntlet", cape=None, armw=36),
 dict(n=10, scale=1.7, dist=2.7, skill=8, torso=("robe",100,120,"#e53935","#8e0000","#ffb300"),
      head=("monk","#ffcc80","#ff7043","#ffffff"), arm=("#ffcc80","#ffcc80",False), leg=("#8e0000","#4e342e"),
      weapon="flamehand", cape=None, armw=28),
 dict(n=15, scale=1.6, dist=3.1, skill=7, torso=("slim",80,110,"#5e35b1","#1a0b3d","#b39ddb"),
      head=("ninja","#ffe0b2","#311b92","#ff1744"), arm=("#311b92","#212121",False), leg=("#311b92","#111111"),
      weapon="katana", cape=None, armw=24),
 dict(n=20, scale=2.2, dist=3.4, skill=7, torso=("giant",130,120,"#81d4fa","#0277bd","#eceff1"),
      head=("horned","#b3e5fc","#455a64","#00e5ff"), arm=("#81d4fa","#546e7a",False), leg=("#37474f","#263238"),
      weapon="club", cape=None, armw=34),
 dict(n=25, scale=2.3, dist=3.3, skill=9, torso=("rock",130,120,"#9e9e9e","#4e4e4e","#ff7043"),
      head=("rock","#9e9e9e","#616161","#ff7043"), arm=("#8d8d8d","#6d6d6d",True), leg=("#757575","#4e4e4e"),
      weapon="fist", cape=None, armw=40),
 dict(n=30, scale=1.8, dist=3.6, skill=6, torso=("armor",104,110,"#fdd835","#f57f17","#212121"),
      head=("kabuto","#ffe0b2","#212121","#ffffff"), arm=("#212121","#fdd835",False), leg=("#212121","#f57f17"),
      weapon="spear", cape=None, armw=28),
 dict(n=35, scale=1.8, dist=3.1, skill=6, torso=("coat",104,128,"#1e3a8a","#0b1a45","#ffd23f"),
      head=("pirate","#ffcc80","#111111","#ffffff"), arm=("#1e3a8a","#ffcc80",False), leg=("#eeeeee","#3e2723"),
      weapon="cutlass", cape=None, armw=28),
 dict(n=40, scale=2.4, dist=3.9, skill=7, torso=("finned",120,120,"#26a69a","#004d40","#80cbc4"),
      head=("fish","#4db6ac","#00897b","#ffeb3b"), arm=("#26a69a","#00695c",True), leg=("#00796b","#004d40"),
      weapon="trident", cape=None, armw=32),
 dict(n=45, scale=1.7, dist=3.2, skill=5, torso=("dress",110,130,"#7cb342","#33691e","#e040fb"),
      head=("witch","#c5e1a5","#4a148c","#e040fb"), arm=("#4a148c","#c5e1a5",False), leg=("#33691e","#1b1b2f"),
      weapon="staff", cape=None, armw=24),
 dict(n=50, scale=2.5, dist=4.0, skill=5, torso=("caped",120,120,"#424242","#121212","#d50000"),
      head=("king","#e0e0e0","#ffd23f","#ff1744"), arm=("#303030","#d50000",True), leg=("#212121","#0a0a0a"),
      weapon="greatsword", cape=("#b71c1c","#3e0000"), armw=32),
]

# The bosses are drawn larger with the fighter and the regular enemies, as far as the view lets
# them: the smaller ones grow by GROW; none grows so tall that its bar (and the numbers that rise
# over it) would reach the HUD's boss bar. The giants already stand as tall as that.
GROW = 1.2
BAR_MAX = 3.6   # world y of the highest bar

# The view shows x up to 20.6 when the fighter holds a lane end (camera at 6, half width 14.67).
VIEW_EDGE = 20.55

# bullet templates: name, kind, bursting, tag, collider size (local units), burst colour
BULLETS = {
 "BossBullet5":   ("orb", False, "Boss_Skill", (0.5, 0.5), None),
 "BossBullet10":  ("fireball", True, "1_2_Boss_Skill", (0.8, 0.5), "#ff7043"),
 "BossBullet15":  ("shuriken", False, "Boss_Skill", (0.55, 0.55), None),
 "BossBullet20":  ("ice", True, "Boss_Skill", (0.8, 0.4), "#4fc3f7"),
 "BossBullet25":  ("boulder", False, "1_2_Boss_Skill", (0.6, 0.6), None),
 "BossBullet30":  ("bolt", False, "Boss_Skill", (0.9, 0.4), None),
 "BossBullet35A": ("bomb", True, "1_2_Boss_Skill", (0.55, 0.6), "#ff9800"),
 "BossBullet35B": ("purple", False, "Boss_Skill", (0.5, 0.5), None),
 "BossBullet35C": ("dagger", False, "Boss_Skill", (0.8, 0.25), None),
 "BossBullet40":  ("wave", False, "1_2_Boss_Skill", (0.7, 0.7), None),
 "BossBullet45":  ("snake", True, "Boss_Skill", (0.9, 0.35), "#7cb342"),
 "BossBullet50":  ("darkfire", True, "1_2_Boss_Skill", (0.8, 0.6), "#aa00ff"),
}
BOSS_BULLETS = {5: {"bulletPrefab": "BossBullet5"}, 10: {"bulletPrefab": "BossBullet10"},
                15: {"bulletPrefab": "BossBullet15"}, 20: {"bulletPrefab": "BossBullet20"},
                25: {"bulletPrefab": "BossBullet25"}, 30: {"bulletPrefab": "BossBullet30"},
                35: {"bulletPrefab1": "BossBullet35A", "bulletPrefab2": "BossBullet35B", "bulletPrefab3": "BossBullet35C"},
                40: {"bulletPrefab": "BossBullet40"}, 45: {"bulletPrefab": "BossBullet45"}, 50: {"bulletPrefab": "BossBullet50"}}
# which skills throw (event names per clip)
THROWS = {5: {"skill2": "AddBulletSkill2"}, 10: {"skill2": "AddBulletSkill2"}, 15: {"skill2": "AddBulletSkill2"},
          20: {"skill2": "AddBulletSkill2"}, 25: {"skill1": "AddBulletSkill1"}, 30: {"skill2": "AddBulletSkill2"},
          35: {"skill1": "AddBulletSkill1", "skill2": "AddBulletSkill2", "attack3": "AddBullet"},
          40: {"skill1": "AddBulletSkill1"}, 45: {"skill1": "AddBulletSkill1"}, 50: {"skill2": "AddBulletSkill2"}}

# blow, skill, death: blades ring, giants pound, casters shimmer
SOUNDS = {5: ["boss_attack", "boss_skill", "boss_death"], 10: ["boss_attack", "boss_spell", "boss_death"],
          15: ["boss_slash", "boss_skill", "boss_death"], 20: ["boss_stomp", "boss_skill", "boss_death"],
          25: ["boss_stomp", "boss_bullet", "boss_death"], 30: ["boss_slash", "boss_spell", "boss_death"],
          35: ["boss_slash", "boss_bullet", "boss_death"], 40: ["boss_stomp", "boss_skill", "boss_death"],
          45: ["boss_attack", "boss_spell", "boss_death"], 50: ["boss_slash", "boss_skill", "boss_death"]}

def sr(sprite, order, color=None):
    c = {"type": "SpriteRenderer", "sprite": sprite, "sortingLayer": LAYER, "order": order}
    if color: c["color"] = color
    return c

def part(name, pos, sprite_name, sprite_off, order, rot=0, color=None, kids=()):
    o = {"name": name, "position": list(pos), "children": [
        {"name": "Sprite", "position": list(sprite_off), "components": [sr(sprite_name, order, color)]}] + list(kids)}
    if rot: o["rotation"] = rot
    return o

# weapon sprite lengths, px
WEAPON_PX = {"katana": 150, "club": 130, "spear": 190, "cutlass": 120, "trident": 190, "staff": 170,
             "greatsword": 210, "gauntlet": 60, "flamehand": 70, "fist": 60}

HEAD_SCALE = {5: 1.35, 20: 1.15, 25: 1.2, 40: 1.1}

def head_part(b, p, hip, T):
    h = part("Head", (0.02, hip + T - 0.06), p + "head", (0, 0.48), 5)
    k = HEAD_SCALE.get(b["n"], 1.0)
    if k != 1.0: h["scale"] = [k, k]
    return h

def rig(b):
    n = b["n"]; p = f"bosses/boss{n}_"
    kind, tw, th, *_ = b["torso"]
    armw = b["armw"]
    T = th / 100.0
    hip = -0.22
    shoulder_y = hip + T - 0.18
    sx = tw / 200.0 * 0.55
    weapon_kids = []
    wsz = WEAPON_PX[b["weapon"]]
    grip = 0.0 if b["weapon"] in ("gauntlet", "flamehand", "fist") else wsz / 200.0 - 0.12
    weapon_kids.append({"name": "Weapon", "position": [0, -0.72], "rotation": -20 if grip else 0, "children": [
        {"name": "Sprite", "position": [grip, 0], "components": [sr(p + "weapon", 9)]}]})
    parts = []
    if b["cape"]:
        parts.append(part("Cape", (-0.1, hip + T - 0.05), p + "cape", (-0.15, -0.6), 0, rot=0))
    parts += [
        part("ArmB", (-sx, shoulder_y), p + "arm", (0, -0.36), 1, rot=10, color="#b0b0b0"),
        part("LegB", (-0.16, hip), p + "leg", (0, -0.44), 2, color="#b0b0b0"),
        part("LegF", (0.16, hip), p + "leg", (0, -0.44), 3),
        {"name": "Torso", "position": [0, hip], "children": [
            {"name": "Sprite", "position": [0, T / 2], "components": [sr(p + "torso", 4)]}]},
        dict(part("Head", (0.02, hip + T - 0.06), p + "head", (0, 0.48), 5), scale=[b.get("head", 1.0)] * 2)
        if False else head_part(b, p, hip, T),
        part("ArmF", (sx, shoulder_y), p + "arm", (0, -0.36), 8, rot=-10, kids=weapon_kids),
    ]
    top = hip + T + 1.15 + (HEAD_SCALE.get(n, 1.0) - 1) * 0.9
    return parts, top

def body_height(b):
    """Where the body sits over the boss's root: the feet (1.1 under it) on the ground line."""
    return (GROUND - STAND_Y) / b["scale"] + 1.1

def boss_template(b):
    n, s, d = b["n"], b["scale"], b["dist"]
    parts, top = rig(b)
    body_y = body_height(b)
    reach = (d + 0.7) / s                     # blows land a little past the attack distance
    bar_y = body_y + top + 0.15
    # It stops where its whole body stays in view; from there its throws still start on the
    # fighter's side of a fighter at the lane's end.
    half = max(b["torso"][1] / 200.0, 0.56, 0.82 if b["cape"] else 0) + 0.05
    fields = {"healthBar": "HealthBar", "audioClip": SOUNDS[n],
              "distance_Attack": d, "hit_Ani": "Body", "time_Need_To_Skill": b["skill"], "scale_A_B": s,
              "laneEnd": round(min(19.8, VIEW_EDGE - half * s), 2),
              # A crowd keeps its body clear of a regular enemy's (about 0.85 either side).
              "spacing": round(half * s + 0.85, 2),
              "movingBody": "Body", "followers": ["Shadow", "HealthBack", "HealthBar"]}
    fields.update(BOSS_BULLETS[n])
    comp = {"type": f"Boss{n}"}; comp.update(fields)
    def hitbox(name, tag, off, size):
        return {"name": name, "tag": tag, "active": False, "position": [0, body_y],
                "components": [{"type": "Collider2D", "offset": list(off), "size": list(size)}]}
    return {
        "name": f"Boss{n}", "scale": [s, s],
        "components": [comp, {"type": "Animator", "controller": f"Boss{n}"},
                       {"type": "AudioSource", "spatial": True}, {"type": "Rigidbody2D"}],
        "children": [
            {"name": "Shadow", "position": [0, body_y - 1.12], "scale": [0.7, 1],
             "components": [{"type": "SpriteRenderer", "sprite": "bosses/shadow", "sortingLayer": LAYER, "order": -1}]},
            # Tagged like the regular enemies: a strike that lands on it counts as landed.
            {"name": "Body", "tag": "Enemy", "position": [0, body_y],
             "components": [{"type": "Collider2D", "offset": [0, 0.1], "size": [0.9, 2.2]},
                            {"type": "Boss_Body_Checker"}, {"type": "Animator", "controller": "BossHitFlash"}],
             "children": parts},
            {"name": "HealthBack", "position": [0, bar_y], "scale": [1 / s, 1 / s],
             "components": [{"type": "SpriteRenderer", "sprite": "bosses/hp_back", "sortingLayer": "Effects", "order": 0}]},
            {"name": "HealthBar", "position": [-0.8 / s, bar_y], "children": [
                {"name": "Fill", "position": [0.8 / s, 0], "scale": [1 / s, 1 / s],
                 "components": [{"type": "SpriteRenderer", "sprite": "bosses/hp_fill", "sortingLayer": "Effects", "order": 1}]}]},
            hitbox("Hitbox_Attack", "Boss_Attack", (reach / 2, 0.1), (reach, 1.6)),
            hitbox("Hitbox_Skill", "Boss_Skill", ((reach + 1.2 / s) / 2, 0.1), (reach + 1.2 / s, 2.0)),
            hitbox("Hitbox_Slam", "1_2_Boss_Skill", (0, -0.5), (2 * (reach + 0.6 / s), 1.2)),
        ],
    }

def key(*pairs):
    return [list(p) for p in pairs]

def clips_for(b):
    grip = b["weapon"] not in ("gauntlet", "flamehand", "fist")
    # Where the front shoulder sits and how far a blade reaches (as rig() lays them out).
    T = b["torso"][2] / 100.0
    hip = -0.22
    blade = WEAPON_PX[b["weapon"]] / 100.0 - 0.12 if grip else 0
    geometry = (b["torso"][1] / 200.0 * 0.55, hip + T - 0.18, 0.72, blade, 1.1)
    return boss_motions.clips_for(b["n"], -20 if grip else 0, b["cape"] is not None, THROWS[b["n"]],
                                  b["scale"] >= 2.2, geometry, body_height(b))

def controller(b):
    params = {"Run": "bool", "Idle": "trigger", "Death": "trigger"}
    for k in ("Attack 1", "Attack 2", "Attack 3", "Skill 1", "Skill 2", "Skill 3"):
        params[k] = "trigger"
    states = {"Idle": "idle", "Run": "run", "Attack1": "attack1", "Attack2": "attack2", "Attack3": "attack3",
              "Skill1": "skill1", "Skill2": "skill2", "Skill3": "skill3", "Death": "death"}
    tr = [{"from": "Any", "to": "Death", "when": {"Death": "trigger"}}]
    for st_, trig in (("Attack1", "Attack 1"), ("Attack2", "Attack 2"), ("Attack3", "Attack 3"),
                      ("Skill1", "Skill 1"), ("Skill2", "Skill 2"), ("Skill3", "Skill 3")):
        tr.append({"from": "Any", "to": st_, "when": {trig: "trigger"}})
        tr.append({"from": st_, "to": "Idle", "when": {"Idle": "trigger"}})
    tr += [{"from": "Idle", "to": "Run", "when": {"Run": True}}, {"from": "Run", "to": "Idle", "when": {"Run": False}}]
    return {"parameters": params, "entry": "Idle", "clips": clips_for(b), "states": states, "transitions": tr}

PARTS = ["Body/Torso/Sprite", "Body/Head/Sprite", "Body/ArmF/Sprite", "Body/ArmB/Sprite", "Body/LegF/Sprite", "Body/LegB/Sprite"]
def hit_flash():
    # Lives on "Body"; paths are relative to it.
    paths = [p[len("Body/"):] for p in PARTS]
    tracks = {p: {"color": key((0, "#ffffff"), (0.05, "#ff4d4d"), (0.18, "#ffffff"))} for p in paths if not p.startswith("Arm") and not p.startswith("Leg")}
    for p in ("ArmB/Sprite", "LegB/Sprite"):
        tracks[p] = {"color": key((0, "#b0b0b0"), (0.05, "#ff4d4d"), (0.18, "#b0b0b0"))}
    for p in ("ArmF/Sprite", "LegF/Sprite"):
        tracks[p] = {"color": key((0, "#ffffff"), (0.05, "#ff4d4d"), (0.18, "#ffffff"))}
    tracks["."] = {"scaleX": key((0, 1), (0.05, 1.06), (0.18, 1)), "scaleY": key((0, 1), (0.05, 0.95), (0.18, 1))}
    return {"parameters": {"Hit_Active": "trigger", "Hit_Idle": "trigger"}, "entry": "Idle",
            "clips": {"none": {"length": 1.0, "loop": True},
                      "flash": {"length": 0.18, "tracks": tracks, "events": [[0.18, "End_Hit_Player"]]}},
            "states": {"Idle": "none", "Flash": "flash"},
            "transitions": [{"from": "Any", "to": "Flash", "when": {"Hit_Active": "trigger"}, "self": True},
                            {"from": "Flash", "to": "Idle", "when": {"Hit_Idle": "trigger"}}]}

def bullet_controllers():
    fly = {"length": 0.4, "loop": True, "tracks": {"Sprite": {"scaleY": key((0, 1), (0.2, 0.85), (0.4, 1))}}}
    spin = {"length": 0.3, "loop": True, "tracks": {"Sprite": {"rotation": key((0, 0), (0.3, -360))}}}
    burst = {"length": 0.45, "tracks": {"Sprite": {"active": key((0, False))},
                                        "Burst": {"active": key((0, True)), "scaleX": key((0, 0.3), (0.25, 1.4), (0.45, 1.7)),
                                                  "scaleY": key((0, 0.3), (0.25, 1.4), (0.45, 1.7)),
                                                  "color": key((0, "#ffffff"), (0.3, "#ffffff"), (0.45, "#ffffff40")),
                                                  "rotation": key((0, 0), (0.45, 40))}},
             "events": [[0.45, "End_Ussop_Butllet"]]}
    bursting = {"parameters": {"Active": "trigger"}, "entry": "Fly", "clips": {"fly": fly, "burst": burst},
                "states": {"Fly": "fly", "Burst": "burst"},
                "transitions": [{"from": "Fly", "to": "Burst", "when": {"Active": "trigger"}}]}
    passing = {"parameters": {"Active": "trigger"}, "entry": "Fly", "clips": {"fly": fly}, "states": {"Fly": "fly"}}
    spinning = {"parameters": {"Active": "trigger"}, "entry": "Fly", "clips": {"fly": spin}, "states": {"Fly": "fly"}}
    return bursting, passing, spinning

def bullet_template(name, look):
    kind, bursting, tag, size, bcol = look
    ctl = "BossBulletBurst" if bursting else ("BossBulletSpin" if kind in ("shuriken", "boulder") else "BossBulletFly")
    kids = [{"name": "Sprite", "components": [{"type": "SpriteRenderer", "sprite": f"bosses/bullet_{kind}", "sortingLayer": "Effects", "order": 2}]}]
    if bursting:
        kids.append({"name": "Burst", "active": False, "components": [
            {"type": "SpriteRenderer", "sprite": f"bosses/burst_{kind}", "sortingLayer": "Effects", "order": 3}]})
    return {"name": name, "tag": tag,
            "components": [{"type": "Boss_Buttlets", "is_Ussop_Nomar_Butllet": bursting},
                           {"type": "Collider2D", "size": [size[0] * 1.6, size[1] * 1.6]},
                           {"type": "Animator", "controller": ctl}],
            "children": kids}

# ---- write everything ----------------------------------------------------------------------
for _b in BOSSES:
    _, _top = rig(_b)
    _fits = (BAR_MAX - GROUND) / (1.25 + _top)
    _b["scale"] = round(min(_b["scale"] * (GROW if _b["scale"] < 2 else 1.0), max(_fits, 1.0)), 3)

write(f"{SPR}/shadow.svg", art.shadow())
write(f"{SPR}/hp_back.svg", art.hp_back())
write(f"{SPR}/hp_fill.svg", art.hp_fill())
for b in BOSSES:
    n = b["n"]; p = f"{SPR}/boss{n}_"
    write(p + "torso.svg", art.torso(*b["torso"]))
    write(p + "head.svg", art.head(*b["head"]))
    aw = b["armw"]
    write(p + "arm.svg", art.arm(aw, 82, *b["arm"]))
    write(p + "leg.svg", art.leg(34 if aw < 34 else 40, 88, *b["leg"]))
    write(p + "weapon.svg", art.weapon(b["weapon"]))
    if b["cape"]:
        write(p + "cape.svg", art.cape(110, 130, *b["cape"]))
    wjson(f"{ROOT}/templates/Boss{n}.json", boss_template(b))
    wjson(f"{ROOT}/animations/Boss{n}.json", controller(b))
wjson(f"{ROOT}/animations/BossHitFlash.json", hit_flash())
bu, pa, spn = bullet_controllers()
wjson(f"{ROOT}/animations/BossBulletBurst.json", bu)
wjson(f"{ROOT}/animations/BossBulletFly.json", pa)
wjson(f"{ROOT}/animations/BossBulletSpin.json", spn)
for name, look in BULLETS.items():
    kind = look[0]
    write(f"{SPR}/bullet_{kind}.svg", art.big(art.bullet(kind), 1.6))
    if look[1]:
        write(f"{SPR}/burst_{kind}.svg", art.big(art.burst(look[4]), 1.3))
    wjson(f"{ROOT}/templates/{name}.json", bullet_template(name, look))
print("written")
