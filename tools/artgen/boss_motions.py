# The bosses' motions: a small vocabulary of poses over time (strikes, throws, charges, leaps,
# deaths) and, at the end, the set each boss fights with, so every fight reads differently.
#
# A clip is written as poses at times. A pose names joints by short keys (below) and leaves the
# rest at the rig's resting values; only joints that some pose of the clip moves are keyed.
import math

# joint key -> (object path from the boss root, property, resting value)
JOINTS = {
    "Bx": ("Body", "x", 0), "By": ("Body", "y", 0), "Br": ("Body", "rotation", 0),
    "Bsx": ("Body", "scaleX", 1), "Bsy": ("Body", "scaleY", 1),
    "AF": ("Body/ArmF", "rotation", -10), "AB": ("Body/ArmB", "rotation", 10),
    "LF": ("Body/LegF", "rotation", 0), "LB": ("Body/LegB", "rotation", 0),
    "H": ("Body/Head", "rotation", 0), "T": ("Body/Torso", "rotation", 0),
    "W": ("Body/ArmF/Weapon", "rotation", None),  # resting value depends on the weapon
    "C": ("Body/Cape", "rotation", 0),
    "Ssx": ("Shadow", "scaleX", 0.7),
}


class Rig:
    """geometry: the front shoulder (x, y) over the body's origin, the arm's length, the blade's
    length from the hand (0 for a fist) and the feet's depth under the origin, in rig units."""

    def __init__(self, weapon_rest, has_cape, speed=1.0, geometry=None, body_y=0.0):
        self.rest = {k: v[2] for k, v in JOINTS.items()}
        self.rest["W"] = weapon_rest
        # A key sets the body's place, not an offset: its height is lifted by where the template
        # puts it, so "By": 0 keeps the feet on the ground.
        self.body_y = body_y
        self.cape = has_cape
        self.sp = speed  # >1 slower (heavy bosses), <1 quicker
        self.geo = geometry
        self.dying = False

    def _grounded(self, pose):
        """Keeps a pose above the ground: the body is not pushed into it (its legs would sink), and
        a long blade swung low is turned up just enough for its tip to clear it."""
        p = dict(pose)
        if not self.dying and p.get("By", 0) < 0:
            p["By"] = 0
        if not self.geo or not self.geo[3]:
            return p
        sx, sy, arm, blade, feet = self.geo
        af = p.get("AF", self.rest["AF"])
        br = math.radians(p.get("Br", 0))
        by = p.get("By", 0)

        def tip_y(w):
            a = math.radians(af)
            hx, hy = sx + arm * math.sin(a), sy - arm * math.cos(a)
            d = math.radians(af + w)
            tx, ty = hx + blade * math.cos(d), hy + blade * math.sin(d)
            return tx * math.sin(br) + ty * math.cos(br) + by

        w = p.get("W", self.rest["W"])
        if tip_y(w) >= -feet + 0.05:
            return p
        for step in range(1, 73):
            if tip_y(w + 5 * step) >= -feet + 0.05:
                p["W"] = w + 5 * step
                break
        return p

    def t(self, x):
        return round(x * self.sp, 3)

    def clip(self, length, poses, events=(), windows=None, loop=False, extra=None):
        """poses: [(time, {joint: value})]; windows: {hitbox: [(on, off), ...]} in unscaled time."""
        L = self.t(length)
        poses = [(tm, self._grounded(p)) for tm, p in poses]
        used = sorted({k for _, p in poses for k in p if k != "C" or self.cape})
        tracks = {}
        for k in used:
            path, prop, _ = JOINTS[k]
            lift = self.body_y if k == "By" else 0
            vals = [[self.t(tm), round(p.get(k, self.rest[k]) + lift, 3)] for tm, p in poses]
            tracks.setdefault(path, {})[prop] = vals
        for box, spans in (windows or {}).items():
            keys = [[0, False]]
            for on, off in spans:
                keys += [[self.t(on), True], [self.t(off), False]]
            tracks[box] = {"active": keys}
        for path, props in (extra or {}).items():
            tracks.setdefault(path, {}).update(props)
        ev = [[self.t(tm), op] for tm, op in events]
        c = {"length": L, "tracks": tracks, "events": ev}
        if loop:
            c["loop"] = True
        return c

    # ---- moving about --------------------------------------------------------------------
    def idle(self, length=1.0, bob=-0.04, arms=6, head=-3, sway=0):
        mid = {"By": bob, "AF": self.rest["AF"] + arms, "AB": self.rest["AB"] - arms, "H": head}
        if sway: mid["Br"] = sway
        return self.clip(length, [(0, {}), (length / 2, mid), (length, {})], loop=True)

    def hover(self, length=1.6, lift=0.12, arms=12):
        return self.clip(length, [(0, {"By": lift}), (length / 2, {"By": lift + 0.12, "AF": 20, "AB": 30, "H": 4}),
                                  (length, {"By": lift})], loop=True)

    def rumble(self, length=0.8):
        return self.clip(length, [(0, {}), (0.2, {"Bx": 0.03, "By": -0.03}), (0.4, {"Bx": -0.03}),
                                  (0.6, {"Bx": 0.02, "By": -0.02}), (length, {})], loop=True)

    def run(self, length=0.5, legs=30, arms=35, lean=-6, bounce=0.08):
        a = {"LF": legs, "LB": -legs, "AF": -arms, "AB": arms, "Br": lean}
        b = {"LF": -legs, "LB": legs, "AF": arms, "AB": -arms, "Br": lean}
        return self.clip(length, [(0, a), (length / 4, {"Br": lean, "By": bounce}), (length / 2, b),
                                  (3 * length / 4, {"Br": lean, "By": bounce}), (length, a)], loop=True)

    def stomp_walk(self, length=0.8, legs=22, tilt=6):
        # A heavy gait: the body rolls from side to side and drops on each step.
        a = {"LF": legs, "LB": -legs, "Br": -tilt, "By": -0.06, "AF": 5, "AB": 20}
        b = {"LF": -legs, "LB": legs, "Br": tilt, "By": -0.06, "AF": -25, "AB": -5}
        return self.clip(length, [(0, a), (length / 4, {"By": 0.06}), (length / 2, b),
                                  (3 * length / 4, {"By": 0.06}), (length, a)], loop=True)

    def glide(self, length=0.9, lean=-14, lift=0.18):
        # Floats along without a step: legs trail, body leans into the way.
        p = {"By": lift, "Br": lean, "LF": -25, "LB": -35, "AF": -40, "AB": 50}
        q = dict(p, By=lift + 0.1, AF=-30, AB=40)
        return self.clip(length, [(0, p), (length / 2, q), (length, p)], loop=True)

    def hop(self, length=0.55, legs=28):
        a = {"LF": legs, "LB": -10, "By": 0, "Br": -4, "AF": 30, "AB": -20}
        b = {"LF": -10, "LB": legs, "By": 0, "Br": 4, "AF": -20, "AB": 30}
        return self.clip(length, [(0, a), (length / 4, {"By": 0.18}), (length / 2, b),
                                  (3 * length / 4, {"By": 0.18}), (length, a)], loop=True)

    # ---- blows (Hitbox_Attack, AddSoundPunch at the hit) ---------------------------------
    def blow(self, length, hit, poses, extra_events=(), window=0.1):
        ev = [(hit, "AddSoundPunch")] + list(extra_events) + [(length, "EndAttack")]
        return self.clip(length, poses, ev, {"Hitbox_Attack": [(hit, hit + window)]})

    def jab(self, arm="AF", step=0.3, length=0.42):
        h = 0.16
        return self.blow(length, h, [(0, {}), (0.09, {arm: -40, "Br": 8}), (h, {arm: 95, "Bx": step, "Br": -8, "LF": 20}),
                                     (0.3, {arm: 80, "Bx": step * 0.6}), (length, {})])

    def hook(self, arm="AB", length=0.5):
        h = 0.22
        return self.blow(length, h, [(0, {}), (0.12, {arm: -70, "Br": 14, "H": 6}),
                                     (h, {arm: 120, "Br": -16, "Bx": 0.25, "LB": -20}), (0.36, {arm: 100, "Br": -10}),
                                     (length, {})])

    def uppercut(self, arm="AF", length=0.55):
        h = 0.24
        return self.blow(length, h, [(0, {}), (0.12, {arm: -20, "By": -0.15, "LF": 30, "LB": -20}),
                                     (h, {arm: 170, "By": 0.25, "Br": -10, "H": -12}), (0.4, {arm: 150, "By": 0.1}),
                                     (length, {})], window=0.12)

    def overhead(self, length=0.7, drop=0.15, weapon=None):
        h = 0.38
        up = {"AF": 175, "AB": 165, "By": 0.2, "Br": 10, "H": 8}
        down = {"AF": 60, "AB": 50, "By": -drop, "Br": -14, "Bx": 0.35, "H": -10, "Ssx": 0.9}
        if weapon is not None:
            up["W"], down["W"] = weapon[0], weapon[1]
        return self.blow(length, h, [(0, {}), (h * 0.6, up), (h, down), (0.55, dict(down, AF=45, AB=40)),
                                     (length, {})], window=0.12)

    def pound(self, length=0.75):
        # Both fists on the ground; the body drops with them.
        h = 0.4
        return self.blow(length, h, [(0, {}), (0.22, {"AF": 160, "AB": 150, "By": 0.15, "Br": 12}),
                                     (h, {"AF": -20, "AB": -10, "By": -0.3, "Br": -22, "Bx": 0.3, "LF": 30, "LB": -30, "Ssx": 1.0}),
                                     (0.6, {"AF": -10, "AB": 0, "By": -0.2, "Br": -18, "Bx": 0.3}), (length, {})],
                         window=0.12)

    def kick(self, leg="LF", height=95, length=0.5, spin=0):
        h = 0.22
        pose = {leg: height, "Br": 18 + spin, "AF": -40, "AB": 60, "Bx": 0.2, "By": 0.08}
        return self.blow(length, h, [(0, {}), (0.1, {leg: 40, "Br": 8 + spin / 2}), (h, pose), (0.34, pose),
                                     (length, {})], window=0.12)

    def spin_kick(self, length=0.6):
        h = 0.3
        return self.blow(length, h, [(0, {}), (0.12, {"Br": 60, "LF": 40, "By": 0.15}),
                                     (h, {"Br": 300, "LF": 110, "AF": -60, "AB": 80, "By": 0.25, "Bx": 0.3}),
                                     (0.45, {"Br": 360, "LF": 20, "By": 0.05, "Bx": 0.3}), (length, {"Br": 360})],
                         window=0.12)

    def knee(self, length=0.55):
        h = 0.25
        return self.blow(length, h, [(0, {}), (0.12, {"By": -0.1, "LF": 30}),
                                     (h, {"LF": 120, "LB": -20, "By": 0.45, "Bx": 0.6, "Br": -10, "AF": 150, "AB": 140}),
                                     (0.42, {"LF": 40, "By": 0.05, "Bx": 0.5}), (length, {})], window=0.12)

    def palm(self, length=0.5):
        h = 0.2
        push = {"AF": 95, "AB": 85, "Bx": 0.35, "Br": -10, "LF": 25, "LB": -25}
        return self.blow(length, h, [(0, {}), (0.1, {"AF": 30, "AB": 20, "Bx": -0.1, "Br": 8}), (h, push),
                                     (0.34, push), (length, {})])

    def slash(self, up=150, down=-10, length=0.45, step=0.25):
        h = 0.2
        return self.blow(length, h, [(0, {}), (0.1, {"AF": up, "W": 40, "Br": 10}),
                                     (h, {"AF": down, "W": -60, "Br": -12, "Bx": step, "LF": 25}),
                                     (0.3, {"AF": down + 10, "W": -50, "Bx": step}), (length, {})])

    def backslash(self, length=0.45):
        h = 0.2
        return self.blow(length, h, [(0, {}), (0.1, {"AF": -30, "W": -80, "Br": -10}),
                                     (h, {"AF": 130, "W": 30, "Br": 14, "Bx": 0.2}), (0.3, {"AF": 120, "W": 20, "Bx": 0.2}),
                                     (length, {})])

    def thrust(self, length=0.5, reach=0.6):
        h = 0.22
        return self.blow(length, h, [(0, {}), (0.12, {"AF": 60, "W": 30, "Bx": -0.2, "Br": 10}),
                                     (h, {"AF": 90, "W": 0, "Bx": reach, "Br": -8, "LF": 35, "LB": -25}),
                                     (0.34, {"AF": 90, "W": 0, "Bx": reach}), (length, {})])

    def lunge_cut(self, length=0.7, dist=1.4):
        # Through the target in one step, the blade trailing.
        h = 0.3
        return self.blow(length, h, [(0, {}), (0.15, {"Bx": -0.2, "Br": 14, "AF": 160, "W": 40, "LF": 30}),
                                     (h, {"Bx": dist, "Br": -30, "AF": -20, "W": -80, "LF": 50, "LB": -45}),
                                     (0.5, {"Bx": dist * 0.8, "Br": -10, "AF": 0, "W": -60}), (length, {})], window=0.14)

    def triple_thrust(self, length=0.75, reach=0.5):
        h = 0.2
        out = {"AF": 90, "W": 0, "Bx": reach, "Br": -6, "LF": 30}
        back = {"AF": 70, "W": 20, "Bx": 0.1, "Br": 4}
        return self.clip(length, [(0, {}), (0.1, back), (h, out), (0.3, back), (0.4, out), (0.5, back), (0.6, out),
                                  (length, {})],
                         [(h, "AddSoundPunch"), (0.4, "AddSoundPunch"), (0.6, "AddSoundPunch"), (length, "EndAttack")],
                         {"Hitbox_Attack": [(h, h + 0.06), (0.4, 0.46), (0.6, 0.66)]})

    def sweep(self, length=0.6):
        h = 0.3
        return self.blow(length, h, [(0, {}), (0.16, {"AF": 170, "W": 20, "Br": 14, "By": 0.1}),
                                     (h, {"AF": 20, "W": -90, "Br": -18, "Bx": 0.3, "By": -0.1, "LF": 35, "LB": -30}),
                                     (0.45, {"AF": -20, "W": -90, "Br": -14, "Bx": 0.3}), (length, {})], window=0.14)

    def stomp(self, length=0.6):
        h = 0.3
        return self.blow(length, h, [(0, {}), (0.18, {"LF": 70, "By": 0.25, "Br": 8, "AF": 40, "AB": -30}),
                                     (h, {"LF": 0, "By": -0.18, "Br": -6, "AF": -30, "AB": 30, "Ssx": 1.05, "Bx": 0.2}),
                                     (0.45, {"By": -0.1, "Ssx": 0.9, "Bx": 0.2}), (length, {})], window=0.12)

    def flurry(self, length=0.7):
        # Three quick cuts in one blow.
        h = 0.16
        a = {"AF": 140, "W": 30, "Br": 8}
        b = {"AF": 0, "W": -70, "Br": -10, "Bx": 0.3}
        return self.clip(length, [(0, {}), (0.08, a), (h, b), (0.26, a), (0.34, dict(b, Bx=0.5)), (0.44, a),
                                  (0.52, dict(b, Bx=0.7)), (length, {})],
                         [(h, "AddSoundPunch"), (0.34, "AddSoundPunch"), (0.52, "AddSoundPunch"), (length, "EndAttack")],
                         {"Hitbox_Attack": [(h, h + 0.06), (0.34, 0.4), (0.52, 0.58)]})

    # ---- throws (the bullet event at the release, no blow box) ----------------------------
    def throw(self, op, style="over", length=0.9):
        r = 0.45
        if style == "over":
            wind = {"AF": 165, "AB": -40, "Br": 14, "By": 0.1}
            rel = {"AF": 80, "AB": 30, "Br": -12, "LF": 30, "LB": -25, "Bx": 0.15}
        elif style == "side":   # a flat whip of the arm, the body twisting into it
            wind = {"AF": -70, "AB": 60, "Br": 20, "H": 10}
            rel = {"AF": 105, "AB": -20, "Br": -22, "Bx": 0.25, "LF": 35, "LB": -20}
        elif style == "under":  # a lob from below
            wind = {"AF": -60, "By": -0.15, "Br": 12, "LF": 30, "LB": -15}
            rel = {"AF": 130, "By": 0.15, "Br": -8, "H": -10}
        elif style == "cast":   # both palms pushed out, the body rising with it
            wind = {"AF": 20, "AB": 10, "By": -0.1, "Bx": -0.15, "Br": 12, "H": 8}
            rel = {"AF": 92, "AB": 85, "By": 0.12, "Bx": 0.2, "Br": -6, "H": -4}
        elif style == "point":  # a staff or trident levelled at the target
            wind = {"AF": 150, "W": 40, "Br": 10, "By": 0.15}
            rel = {"AF": 90, "W": 0, "Br": -10, "Bx": 0.3, "LF": 30, "LB": -30}
        elif style == "wave":   # a blade swung so hard its edge flies off
            wind = {"AF": 175, "W": 60, "Br": 16, "By": 0.2, "AB": 140}
            rel = {"AF": 10, "W": -80, "Br": -20, "Bx": 0.4, "By": -0.1, "AB": 20, "LF": 40, "LB": -30}
        elif style == "heave":  # a two-handed lift from the ground, over the head
            wind = {"AF": -30, "AB": -20, "By": -0.25, "Br": 20, "LF": 40, "LB": -40}
            rel = {"AF": 150, "AB": 140, "By": 0.2, "Br": -14, "H": -8}
        # The throwing arm also strikes whoever stands right in front at the release.
        return self.clip(length, [(0, {}), (r * 0.7, wind), (r, rel), (length * 0.8, rel), (length, {})],
                         [(r, op), (length, "EndAttack")], {"Hitbox_Skill": [(r, r + 0.12)]})

    # ---- skills that hit with their own boxes (AddSoundSkill at the impact) ---------------
    def skill_clip(self, length, hit, poses, windows, extra=None):
        return self.clip(length, poses, [(hit, "AddSoundSkill"), (length, "EndAttack")], windows, extra=extra)

    def charge(self, length=1.0, dist=2.2):
        # Head down, shoulder first, and a long stride.
        t = 0.45
        lead = {"Bx": dist, "Br": -28, "H": -18, "AF": 40, "AB": -30, "LF": 50, "LB": -45}
        return self.skill_clip(length, t, [(0, {}), (0.25, {"Bx": -0.35, "Br": 15, "By": -0.1, "LF": 30}), (t, lead),
                                           (0.65, dict(lead, Bx=dist * 1.05)), (length, {})],
                               {"Hitbox_Skill": [(t * 0.85, 0.65)]})

    def spin(self, length=0.9, turns=1, slam=True):
        t = 0.4
        w = {"Hitbox_Skill": [(t * 0.6, t + 0.1)]}
        if slam:
            w["Hitbox_Slam"] = [(t * 0.8, t + 0.1)]
        return self.skill_clip(length, t * 0.6, [(0, {}), (t * 0.5, {"Br": 20, "By": 0.1}),
                                                 (t, {"Br": -340 * turns, "By": 0.3, "AF": 90, "AB": -90}),
                                                 (length * 0.8, {"Br": -360 * turns, "AF": 60, "AB": -60}),
                                                 (length, {"Br": -360 * turns})], w)

    def whirl(self, length=1.2):
        # Three turns with the blade out, drifting forward.
        poses = [(0, {})]
        for i in range(3):
            poses.append((0.15 + i * 0.28, {"Br": -120 - 360 * i, "AF": 90, "W": 0, "Bx": 0.3 * i, "By": 0.15}))
            poses.append((0.29 + i * 0.28, {"Br": -300 - 360 * i, "AF": 90, "W": 0, "Bx": 0.3 * i + 0.15, "By": 0.1}))
        poses.append((length, {"Br": -1080}))
        return self.skill_clip(length, 0.2, poses, {"Hitbox_Slam": [(0.15, 0.3), (0.43, 0.58), (0.71, 0.86)]})

    def leap_slam(self, length=1.0, height=1.3, fwd=0.6):
        u, d = 0.35, 0.55
        return self.skill_clip(length, d, [(0, {}), (0.1, {"By": -0.15, "LF": 20}),
                                           (u, {"By": height, "AF": 175, "AB": 165, "LF": 40, "LB": -30, "Ssx": 0.35}),
                                           (d, {"By": -0.15, "AF": 60, "AB": 50, "Bx": fwd, "LF": -10, "LB": 10, "Ssx": 1.0}),
                                           (length * 0.85, {"Bx": fwd * 0.5}), (length, {})],
                               {"Hitbox_Slam": [(d, d + 0.12)]})

    def quake(self, length=1.2):
        # Three drops of the whole body, each one shaking the ground around it.
        poses = [(0, {})]
        for i in range(3):
            t0 = 0.1 + i * 0.33
            poses += [(t0, {"By": 0.35, "AF": 160, "AB": 150, "Ssx": 0.5}),
                      (t0 + 0.15, {"By": -0.25, "AF": -20, "AB": -10, "Br": -10 + 10 * i, "Ssx": 1.1})]
        poses.append((length, {}))
        return self.skill_clip(length, 0.25, poses,
                               {"Hitbox_Slam": [(0.25, 0.33), (0.58, 0.66), (0.91, 0.99)]})

    def rise(self, length=1.0):
        # A rising uppercut that carries the whole body off the ground.
        t = 0.35
        return self.skill_clip(length, t, [(0, {}), (0.18, {"By": -0.25, "AF": -30, "LF": 40, "LB": -30, "Br": 10}),
                                           (t, {"By": 1.5, "AF": 178, "AB": 120, "Br": -14, "Bx": 0.4, "LF": 60, "Ssx": 0.35}),
                                           (0.6, {"By": 1.2, "AF": 170, "Bx": 0.5, "Ssx": 0.4}),
                                           (0.85, {"By": 0, "Bx": 0.3, "Ssx": 0.8}), (length, {})],
                               {"Hitbox_Skill": [(t * 0.8, t + 0.15)]})

    def blink(self, length=1.0, dist=1.8):
        # Gone in a twist, back in front of the target with a cut.
        return self.skill_clip(length, 0.5, [(0, {}), (0.15, {"Bsx": 1.2, "Bsy": 0.7, "Br": 15}),
                                             (0.28, {"Bsx": 0.05, "Bsy": 1.4, "Ssx": 0.1}),
                                             (0.38, {"Bsx": 0.05, "Bsy": 1.4, "Bx": dist, "Ssx": 0.1}),
                                             (0.48, {"Bsx": 1.0, "Bsy": 1.0, "Bx": dist, "AF": 150, "W": 40}),
                                             (0.58, {"Bx": dist, "AF": -10, "W": -70, "Br": -14}),
                                             (length * 0.85, {"Bx": dist * 0.5}), (length, {})],
                               {"Hitbox_Skill": [(0.5, 0.62)]})

    def roll(self, length=1.0, dist=2.0):
        t = 0.3
        return self.skill_clip(length, t, [(0, {}), (0.15, {"By": -0.3, "Bsy": 0.8, "Br": 20}),
                                           (t, {"Br": -180, "Bx": dist * 0.5, "By": 0.1, "Bsy": 0.8}),
                                           (0.55, {"Br": -360, "Bx": dist, "By": 0, "Bsy": 0.85}),
                                           (length * 0.85, {"Br": -360, "Bx": dist * 0.6}), (length, {"Br": -360})],
                               {"Hitbox_Skill": [(t * 0.7, 0.6)]})

    def dive(self, length=1.1, dist=1.8):
        t = 0.55
        return self.skill_clip(length, t, [(0, {}), (0.18, {"By": -0.2, "Br": 14, "AF": -40, "AB": -40}),
                                           (0.38, {"By": 1.1, "Bx": dist * 0.5, "Br": -50, "AF": 120, "AB": 110, "Ssx": 0.4}),
                                           (t, {"By": -0.1, "Bx": dist, "Br": -75, "AF": 90, "AB": 90, "Ssx": 1.1}),
                                           (0.8, {"By": 0, "Bx": dist, "Br": -20}), (length, {})],
                               {"Hitbox_Slam": [(t, t + 0.12)], "Hitbox_Skill": [(t - 0.05, t + 0.1)]})

    def curse(self, length=0.9):
        # Arms raised, a pulse all around; the body lifts and shudders.
        t = 0.45
        return self.skill_clip(length, t, [(0, {}), (0.25, {"AF": 170, "AB": 170, "By": 0.3, "H": -10, "Ssx": 0.5}),
                                           (t, {"AF": 120, "AB": 120, "By": 0.2, "Bsx": 1.1, "Bsy": 1.1}),
                                           (0.6, {"AF": 150, "AB": 150, "By": 0.25}), (length, {})],
                               {"Hitbox_Slam": [(t, t + 0.12)]})

    # ---- deaths (End_Death_Enemy_1 at 0.6 s) ----------------------------------------------
    def death(self, style="back"):
        sp, self.sp = self.sp, 1.0  # every death takes the same time
        self.dying = True           # and a fallen body lies on the ground
        try:
            return self._death(style)
        finally:
            self.sp, self.dying = sp, False

    def _death(self, style):
        ev = [(0.6, "End_Death_Enemy_1")]
        bar = {"HealthBack": {"active": [[0, True], [0.5, False]]}}
        if style == "back":
            poses = [(0, {}), (0.15, {"Br": 12, "By": 0.15}), (0.6, {"Br": 88, "By": -0.75, "Bx": -0.6, "AF": 150, "AB": 130, "H": 20}),
                     (1.2, {"Br": 90, "By": -0.8, "Bx": -0.6, "AF": 150, "AB": 130, "H": 20})]
        elif style == "forward":
            poses = [(0, {}), (0.2, {"Br": -8, "By": 0.1, "H": -15}), (0.65, {"Br": -88, "By": -0.7, "Bx": 0.7, "AF": 170, "AB": 160}),
                     (1.2, {"Br": -90, "By": -0.8, "Bx": 0.7, "AF": 170, "AB": 160})]
        elif style == "kneel":
            kneel = {"By": -0.45, "LF": 85, "LB": -70, "Br": -8, "H": 25, "AF": 20, "AB": 30}
            poses = [(0, {}), (0.4, kneel), (0.8, kneel), (1.2, dict(kneel, Br=-80, By=-0.8, Bx=0.4))]
        elif style == "crumble":
            poses = [(0, {}), (0.2, {"Bx": 0.05, "Bsy": 0.95}), (0.4, {"Bx": -0.05, "Bsy": 0.8, "H": 20}),
                     (0.8, {"Bsy": 0.45, "By": -0.6, "Bsx": 1.2, "AF": 80, "AB": -60}),
                     (1.2, {"Bsy": 0.3, "By": -0.8, "Bsx": 1.3, "AF": 90, "AB": -70})]
        elif style == "sink":
            poses = [(0, {}), (0.3, {"Br": 10, "AF": 160, "AB": 150}), (1.2, {"By": -2.6, "Br": 16, "AF": 175, "AB": 170, "Ssx": 0.2})]
        elif style == "fade":
            poses = [(0, {}), (0.3, {"By": 0.3, "AF": 170, "AB": 170, "Br": 10}),
                     (1.0, {"By": 0.6, "Bsx": 0.1, "Bsy": 1.6, "Br": 40, "Ssx": 0.1}), (1.2, {"Bsx": 0.0, "Bsy": 1.8, "By": 0.7, "Ssx": 0.0})]
        return self.clip(1.2, poses, ev, extra=bar)


def clips_for(n, weapon_rest, has_cape, throws, heavy, geometry, body_y):
    """The ten bosses' motion sets. `throws` maps clip name -> bullet event name."""
    R = Rig(weapon_rest, has_cape, 1.15 if heavy else 1.0, geometry, body_y)
    th = lambda clip, style: R.throw(throws[clip], style)
    sets = {
        # Goro, a brawler: straight punches, a ground pound, a shoulder charge and a rock lob.
        5: lambda: dict(idle=R.idle(0.9, -0.06, 8), run=R.stomp_walk(0.6, 26, 5),
                attack1=R.jab("AF"), attack2=R.hook("AB"), attack3=R.pound(),
                skill1=R.charge(), skill2=th("skill2", "over"), skill3=R.leap_slam(1.0, 1.2, 0.5), death=R.death("back")),
        # Enzan, a fire monk: palm strikes and kicks, a flame wheel, a fireball cast, a rising dragon.
        10: lambda: dict(idle=R.idle(1.6, -0.03, 10, 3), run=R.run(0.42, 36, 20, -12, 0.12),
                 attack1=R.palm(), attack2=R.spin_kick(), attack3=R.knee(),
                 skill1=R.spin(0.9, 2, True), skill2=th("skill2", "cast"), skill3=R.rise(), death=R.death("kneel")),
        # Kage, a ninja: quick cuts, a dash-through cut, a vanishing strike, a star throw, a whirlwind.
        15: lambda: dict(idle=R.idle(0.8, -0.08, 4, 4, sway=-6), run=R.run(0.36, 42, 50, -20, 0.05),
                 attack1=R.slash(150, -10, 0.38), attack2=R.backslash(0.4), attack3=R.lunge_cut(),
                 skill1=R.blink(), skill2=th("skill2", "side"), skill3=R.whirl(), death=R.death("crumble")),
        # Hyoga, a frost giant: club smashes, a stomp, a charging pound, an ice boulder heave.
        20: lambda: dict(idle=R.idle(1.4, -0.07, 5, -4, sway=3), run=R.stomp_walk(0.9, 20, 8),
                 attack1=R.overhead(0.75, 0.18, (60, -80)), attack2=R.sweep(), attack3=R.stomp(),
                 skill1=R.quake(), skill2=th("skill2", "heave"), skill3=R.dive(1.2, 1.4), death=R.death("forward")),
        # Ganseki, a stone golem: hammer fists and stomps, a boulder lob, a rolling charge, a quake.
        25: lambda: dict(idle=R.rumble(0.7), run=R.stomp_walk(1.0, 16, 4),
                 attack1=R.overhead(0.8, 0.2), attack2=R.hook("AF", 0.6), attack3=R.pound(0.85),
                 skill1=th("skill1", "heave"), skill2=R.roll(1.1, 2.2), skill3=R.quake(1.3), death=R.death("crumble")),
        # Raiden, a storm samurai: spear thrusts and sweeps, a lightning rush, a javelin bolt, a vault.
        30: lambda: dict(idle=R.idle(1.2, -0.03, 3, -2), run=R.run(0.5, 28, 10, -8, 0.06),
                 attack1=R.thrust(0.5, 0.7), attack2=R.sweep(0.6), attack3=R.triple_thrust(),
                 skill1=R.charge(0.9, 2.6), skill2=th("skill2", "point"), skill3=R.leap_slam(1.1, 1.7, 1.0), death=R.death("kneel")),
        # Kurohige, a pirate: cutlass and boot, a pistol shot, a bomb lob, a fan of daggers, a flurry.
        35: lambda: dict(idle=R.idle(1.0, -0.04, 10, 6, sway=5), run=R.hop(0.5, 30),
                 attack1=R.slash(140, -20, 0.45), attack2=R.kick("LF", 100, 0.5),
                 attack3=R.blow(0.7, 0.35, [(0, {}), (0.2, {"AB": 95, "Br": 6}), (0.35, {"AB": 100, "Br": -8, "Bx": -0.15}),
                                           (0.5, {"AB": 90}), (0.7, {})], extra_events=[(0.35, throws["attack3"])]),
                 skill1=th("skill1", "under"), skill2=th("skill2", "side"), skill3=R.whirl(1.1), death=R.death("back")),
        # Umibozu, a sea titan: trident thrusts and slams, a tidal wave, a whirlpool, a deep dive.
        40: lambda: dict(idle=R.idle(1.6, -0.06, 6, -3, sway=-4), run=R.glide(1.0, -8, 0.02),
                 attack1=R.thrust(0.55, 0.5), attack2=R.sweep(0.7), attack3=R.overhead(0.8, 0.2, (50, -70)),
                 skill1=th("skill1", "point"), skill2=R.spin(1.0, 2, True), skill3=R.dive(1.2, 2.0), death=R.death("sink")),
        # Yomi, a witch: staff jabs, swings and a smash, a serpent, a vanishing step, a curse.
        45: lambda: dict(idle=R.hover(1.8, 0.12), run=R.glide(0.9, -16, 0.2),
                 attack1=R.thrust(0.45, 0.4), attack2=R.backslash(0.5), attack3=R.overhead(0.7, 0.1, (70, -60)),
                 skill1=th("skill1", "point"), skill2=R.blink(0.9, 2.2), skill3=R.curse(1.0), death=R.death("fade")),
        # The Skull King: greatsword cuts and cleaves, a charge, a wave of dark fire, a leaping cleave.
        50: lambda: dict(idle=R.idle(1.6, -0.05, 4, 6), run=R.stomp_walk(0.8, 22, 4),
                 attack1=R.slash(160, -30, 0.6, 0.35), attack2=R.sweep(0.7), attack3=R.overhead(0.9, 0.25, (70, -90)),
                 skill1=R.charge(1.0, 2.4), skill2=th("skill2", "wave"), skill3=R.leap_slam(1.2, 1.3, 1.2), death=R.death("kneel")),
    }
    return sets[n]()  # only this boss's set: the others name throws it does not have
