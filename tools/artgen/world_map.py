#!/usr/bin/env python3
"""Draws the five world pages of the world map: content/sprites/map/world1.svg ... world5.svg.

Each page is a 1000 x 600 landscape of its own (bamboo valley, sunset canyon, frost peaks, ember
volcano, shadow citadel) with a trail of stepping stones that runs through the level buttons.
The buttons' places are read from content/scenes/Level.json, so moving a button there and
running this script again keeps the trail under it.
"""
import json
import math
import os
import random

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCENE = os.path.join(ROOT, "content", "scenes", "Level.json")
OUT = os.path.join(ROOT, "content", "sprites", "map")
W, H = 1000, 600
OUTLINE = "#1b1b2f"


def level_places():
    """For each world page, the canvas positions of its level buttons in level order."""
    scene = json.load(open(SCENE))
    canvas = next(o for o in scene["objects"] if o["name"] == "Canvas")
    pages = []
    for w in range(1, 6):
        page = next(c for c in canvas["children"] if c["name"] == f"World{w}")
        buttons = [c for c in page["children"] if "template" in c]
        buttons.sort(key=lambda b: b["fields"]["LevelController"]["level"])
        pages.append([(b["position"][0] + W / 2, H / 2 - b["position"][1]) for b in buttons])
    return pages


def catmull_rom(points, steps=24):
    """A smooth curve through the points (centripetal enough for gentle trails)."""
    pts = [points[0]] + points + [points[-1]]
    out = []
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        for s in range(steps):
            t = s / steps
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[k]) + (-p0[k] + p2[k]) * t + (2 * p0[k] - 5 * p1[k] + 4 * p2[k] - p3[k]) * t2 +
                                    (-p0[k] + 3 * p1[k] - 3 * p2[k] + p3[k]) * t3) for k in range(2)))
    out.append(points[-1])
    return out


def stones(points, fill, edge, spacing=19, rx=7, ry=4.5, keep_clear=None):
    """Stepping stones every `spacing` px along the trail, leaving the buttons' discs free."""
    curve = catmull_rom(points)
    out, walked, nxt = [], 0.0, 0.0
    for a, b in zip(curve, curve[1:]):
        seg = math.dist(a, b)
        while walked + seg >= nxt:
            t = (nxt - walked) / seg if seg else 0
            x, y = a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
            if not any(math.dist((x, y), c) < 50 for c in keep_clear or []):
                ang = math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))
                out.append(f'<ellipse cx="{x:.1f}" cy="{y + 3:.1f}" rx="{rx}" ry="{ry}" fill="#000000" opacity="0.25" '
                           f'transform="rotate({ang:.0f} {x:.1f} {y + 3:.1f})"/>')
                out.append(f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="{rx}" ry="{ry}" fill="{fill}" stroke="{edge}" '
                           f'stroke-width="1.5" transform="rotate({ang:.0f} {x:.1f} {y:.1f})"/>')
            nxt += spacing
        walked += seg
    return out


def ridge(rng, y0, amp, step, jag=0.5):
    """A closed hill or mountain silhouette across the page, from its ridge line down."""
    pts, x = [], -20
    while x <= W + 20:
        pts.append((x, y0 - rng.uniform(0, amp) * (1 if rng.random() > jag * 0.3 else 0.4)))
        x += rng.uniform(step * 0.6, step * 1.4)
    d = f"M-20,{H + 20} " + " ".join(f"L{x:.0f},{y:.0f}" for x, y in pts) + f" L{W + 20},{H + 20} Z"
    return d


def smooth_ridge(rng, y0, amp, waves):
    d = [f"M-20,{H + 20} L-20,{y0:.0f}"]
    seg = (W + 40) / waves
    for i in range(waves):
        x0 = -20 + seg * i
        top = y0 - rng.uniform(amp * 0.4, amp)
        d.append(f"Q{x0 + seg / 2:.0f},{top:.0f} {x0 + seg:.0f},{y0 + rng.uniform(-amp * 0.2, amp * 0.2):.0f}")
    d.append(f"L{W + 20},{H + 20} Z")
    return " ".join(d)


def gradient(gid, stops, vertical=True):
    x2, y2 = ("0%", "100%") if vertical else ("100%", "0%")
    s = "".join(f'<stop offset="{o}%" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{gid}" x1="0%" y1="0%" x2="{x2}" y2="{y2}">{s}</linearGradient>'


def radial(gid, stops):
    """Stops are (offset, colour) or (offset, colour, opacity): nanosvg reads no #rrggbbaa."""
    s = "".join(f'<stop offset="{st[0]}%" stop-color="{st[1]}" stop-opacity="{st[2] if len(st) > 2 else 1}"/>'
                for st in stops)
    return f'<radialGradient id="{gid}" cx="50%" cy="50%" r="50%">{s}</radialGradient>'


def svg(defs, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n'
            f'<defs>\n{chr(10).join(defs)}\n</defs>\n{chr(10).join(body)}\n</svg>\n')


def bamboo_valley(rng, places):
    defs = [gradient("sky", [(0, "#9fe3d0"), (60, "#e2f5c8"), (100, "#f6f1cc")]),
            gradient("stalk", [(0, "#2f7a4a"), (50, "#6cc276"), (100, "#2f7a4a")], vertical=False),
            gradient("meadow", [(0, "#8fd27a"), (100, "#4e9e52")]),
            radial("sun", [(0, "#fffbe0", 0.95), (60, "#fff3b0", 0.6), (100, "#fff3b0", 0)])]
    b = [f'<rect width="{W}" height="{H}" fill="url(#sky)"/>',
         '<circle cx="760" cy="120" r="120" fill="url(#sun)"/>',
         f'<path d="{smooth_ridge(rng, 250, 90, 5)}" fill="#b9dfb4" opacity="0.8"/>',
         f'<path d="{smooth_ridge(rng, 300, 70, 6)}" fill="#94cc8e"/>',
         f'<path d="{smooth_ridge(rng, 360, 50, 7)}" fill="url(#meadow)"/>']
    # A river winding across the meadow, and a torii gate on the far bank.
    b.append('<path d="M-20,470 C200,430 300,520 520,480 C700,450 820,540 1020,500 L1020,540 C820,580 700,490 520,520 '
             'C300,560 200,470 -20,510 Z" fill="#6fc7e0" stroke="#3a8fb0" stroke-width="3" opacity="0.85"/>')
    b += ['<g stroke="#1b1b2f" stroke-width="3" stroke-linejoin="round">',
          '<rect x="604" y="196" width="10" height="70" fill="#d6452b"/><rect x="666" y="196" width="10" height="70" fill="#d6452b"/>',
          '<path d="M588,188 Q640,178 692,188 L696,198 Q640,190 584,198 Z" fill="#d6452b"/>',
          '<rect x="598" y="206" width="84" height="7" fill="#d6452b"/></g>']
    # Bamboo groves framing both sides.
    for side in (0, 1):
        for i in range(6):
            x = (rng.uniform(-10, 110) if side == 0 else rng.uniform(890, 1010))
            w = rng.uniform(14, 22)
            top = rng.uniform(-40, 120)
            b.append(f'<rect x="{x:.0f}" y="{top:.0f}" width="{w:.0f}" height="{H - top + 20:.0f}" fill="url(#stalk)" '
                     f'stroke="{OUTLINE}" stroke-width="2.5"/>')
            y = top + rng.uniform(30, 60)
            while y < H:
                b.append(f'<rect x="{x - 2:.0f}" y="{y:.0f}" width="{w + 4:.0f}" height="5" rx="2" fill="#2a6a40" '
                         f'stroke="{OUTLINE}" stroke-width="1.5"/>')
                for _ in range(2):
                    lx = x + w / 2 + rng.choice((-1, 1)) * rng.uniform(14, 30)
                    b.append(f'<ellipse cx="{lx:.0f}" cy="{y - 6:.0f}" rx="18" ry="5" fill="#4fae5c" stroke="{OUTLINE}" '
                             f'stroke-width="1.5" transform="rotate({rng.uniform(-35, 35):.0f} {lx:.0f} {y - 6:.0f})"/>')
                y += rng.uniform(70, 110)
    for _ in range(26):  # fireflies of pollen
        x, y = rng.uniform(120, 880), rng.uniform(60, 560)
        b.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{rng.uniform(1.5, 3):.1f}" fill="#fffbd0" opacity="0.7"/>')
    b += stones(places, "#f3e2b0", "#9c7a44", keep_clear=places)
    return svg(defs, b)


def sunset_canyon(rng, places):
    defs = [gradient("sky", [(0, "#ff9a5a"), (45, "#ffc47a"), (100, "#ffe2a8")]),
            gradient("mesa1", [(0, "#e07a4a"), (100, "#b9513a")]),
            gradient("mesa2", [(0, "#c45a3c"), (100, "#8e3a2c")]),
            gradient("sand", [(0, "#f2b86c"), (100, "#d98e4c")]),
            radial("sun", [(0, "#fff7d0", 0.9), (50, "#ffe08a", 0.55), (100, "#ffe08a", 0)])]
    b = [f'<rect width="{W}" height="{H}" fill="url(#sky)"/>',
         '<circle cx="520" cy="210" r="170" fill="url(#sun)"/>',
         '<circle cx="520" cy="210" r="62" fill="#fff1b8"/>']
    for _ in range(5):  # long thin clouds
        x, y = rng.uniform(0, 900), rng.uniform(40, 160)
        b.append(f'<rect x="{x:.0f}" y="{y:.0f}" width="{rng.uniform(120, 240):.0f}" height="10" rx="5" fill="#fff0d8" opacity="0.6"/>')

    def mesa(x, top, w, fill):
        return (f'<path d="M{x - 30:.0f},{H} L{x:.0f},{top + 30:.0f} L{x + 12:.0f},{top:.0f} L{x + w - 12:.0f},{top:.0f} '
                f'L{x + w:.0f},{top + 30:.0f} L{x + w + 30:.0f},{H} Z" fill="{fill}" stroke="{OUTLINE}" stroke-width="3" '
                f'stroke-linejoin="round"/>')
    for x, top, w in [(-40, 210, 220), (260, 250, 160), (640, 200, 200), (860, 240, 180)]:
        b.append(mesa(x, top, w, "url(#mesa1)"))
        for k in range(3):  # rock strata
            y = top + 40 + k * 34
            b.append(f'<rect x="{x + 4:.0f}" y="{y:.0f}" width="{w - 8:.0f}" height="6" fill="#f0a070" opacity="0.45"/>')
    # A lone pagoda on the highest mesa.
    b += [f'<g stroke="{OUTLINE}" stroke-width="2.5" stroke-linejoin="round">',
          '<rect x="716" y="150" width="44" height="50" fill="#6b2a1e"/>',
          '<path d="M698,160 L778,160 L766,146 L710,146 Z" fill="#3a1a14"/>',
          '<rect x="724" y="118" width="28" height="30" fill="#6b2a1e"/>',
          '<path d="M708,126 L768,126 L756,110 L720,110 Z" fill="#3a1a14"/>',
          '<path d="M738,92 L744,110 L732,110 Z" fill="#3a1a14"/></g>']
    b.append(f'<path d="{smooth_ridge(rng, 430, 40, 5)}" fill="url(#mesa2)" opacity="0.9"/>')
    b.append(f'<path d="{smooth_ridge(rng, 470, 30, 6)}" fill="url(#sand)"/>')
    for _ in range(9):  # desert shrubs
        x, y = rng.uniform(20, 980), rng.uniform(480, 590)
        b.append(f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="14" ry="8" fill="#8a8f3c" stroke="{OUTLINE}" stroke-width="2"/>')
    b += stones(places, "#ffe6b8", "#8a4a2a", keep_clear=places)
    return svg(defs, b)


def frost_peaks(rng, places):
    defs = [gradient("sky", [(0, "#7fb8e8"), (60, "#cfe6f6"), (100, "#eef6fb")]),
            gradient("far", [(0, "#a9c6e4"), (100, "#8aa8cc")]),
            gradient("near", [(0, "#7d93c0"), (100, "#5a6e9c")]),
            gradient("snow", [(0, "#ffffff"), (100, "#dfeaf6")])]
    b = [f'<rect width="{W}" height="{H}" fill="url(#sky)"/>']

    def peak(cx, top, half, base, fill, cap=True):
        out = [f'<path d="M{cx - half:.0f},{base} L{cx:.0f},{top:.0f} L{cx + half:.0f},{base} Z" fill="{fill}" '
               f'stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>']
        if cap:
            ch = (base - top) * 0.3
            k = ch / (base - top) * half
            out.append(f'<path d="M{cx - k:.0f},{top + ch:.0f} L{cx:.0f},{top:.0f} L{cx + k:.0f},{top + ch:.0f} '
                       f'L{cx + k * 0.4:.0f},{top + ch * 0.8:.0f} L{cx:.0f},{top + ch:.0f} L{cx - k * 0.5:.0f},{top + ch * 0.75:.0f} Z" '
                       f'fill="url(#snow)" stroke="{OUTLINE}" stroke-width="2" stroke-linejoin="round"/>')
        return out
    for cx, top, half in [(120, 120, 220), (420, 80, 260), (760, 110, 240), (980, 150, 200)]:
        b += peak(cx, top, half, 420, "url(#far)")
    for cx, top, half in [(260, 220, 200), (640, 200, 220), (920, 250, 180)]:
        b += peak(cx, top, half, 480, "url(#near)")
    b.append(f'<path d="{smooth_ridge(rng, 420, 40, 6)}" fill="url(#snow)" stroke="{OUTLINE}" stroke-width="3"/>')
    for _ in range(12):  # snowy pines
        x, y, s = rng.uniform(10, 990), rng.uniform(440, 600), rng.uniform(0.7, 1.2)
        for k in range(3):
            w, h, yy = 26 * s - k * 5 * s, 22 * s, y - k * 15 * s
            b.append(f'<path d="M{x - w:.0f},{yy:.0f} L{x:.0f},{yy - h:.0f} L{x + w:.0f},{yy:.0f} Z" fill="#2f6a5a" '
                     f'stroke="{OUTLINE}" stroke-width="2" stroke-linejoin="round"/>')
            b.append(f'<path d="M{x - w * 0.5:.0f},{yy - h * 0.5:.0f} L{x:.0f},{yy - h:.0f} L{x + w * 0.5:.0f},{yy - h * 0.5:.0f} Z" '
                     f'fill="#ffffff" opacity="0.9"/>')
    for _ in range(60):  # falling snow
        b.append(f'<circle cx="{rng.uniform(0, W):.0f}" cy="{rng.uniform(0, H):.0f}" r="{rng.uniform(1.5, 3.5):.1f}" '
                 f'fill="#ffffff" opacity="0.85"/>')
    b += stones(places, "#e4eefa", "#5a6e9c", keep_clear=places)
    return svg(defs, b)


def ember_volcano(rng, places):
    defs = [gradient("sky", [(0, "#1a0a14"), (55, "#5a1a1c"), (100, "#a8361e")]),
            gradient("cone", [(0, "#4a2a2a"), (100, "#24141a")]),
            gradient("rock", [(0, "#3a2024"), (100, "#1c1014")]),
            gradient("lava", [(0, "#ffe07a"), (50, "#ff8a2a"), (100, "#e0401c")]),
            radial("glow", [(0, "#ffb04a", 0.7), (60, "#ff6a2a", 0.3), (100, "#ff6a2a", 0)])]
    b = [f'<rect width="{W}" height="{H}" fill="url(#sky)"/>',
         '<ellipse cx="500" cy="120" rx="260" ry="140" fill="url(#glow)"/>']
    # Smoke plumes over the crater.
    for i in range(7):
        x, y, r = 500 + rng.uniform(-80, 80), 90 - i * 14 + rng.uniform(-10, 10), 30 + i * 8
        b.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r:.0f}" fill="#2a1a1e" opacity="0.55"/>')
    b += [f'<path d="M150,{H} L420,140 L470,160 L530,150 L580,140 L850,{H} Z" fill="url(#cone)" stroke="{OUTLINE}" '
          f'stroke-width="4" stroke-linejoin="round"/>',
          '<path d="M420,140 L470,160 L530,150 L580,140 L560,134 L440,134 Z" fill="url(#lava)" stroke="#1b1b2f" stroke-width="3"/>',
          '<path d="M470,158 C460,230 500,280 470,360 C450,420 480,470 460,600 L490,600 C510,470 480,420 500,360 '
          'C530,280 490,230 500,156 Z" fill="url(#lava)" opacity="0.9"/>',
          '<path d="M540,150 C560,220 600,260 640,340 C670,400 700,430 760,600 L780,600 C730,430 700,390 664,330 '
          'C624,256 584,214 556,148 Z" fill="url(#lava)" opacity="0.8"/>']
    b.append(f'<path d="{ridge(rng, 470, 60, 80)}" fill="url(#rock)" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>')
    for side in (0, 1):  # jagged rocks at the sides
        for i in range(4):
            x = rng.uniform(0, 140) if side == 0 else rng.uniform(860, 1000)
            y = rng.uniform(300, 560)
            s = rng.uniform(30, 60)
            b.append(f'<path d="M{x - s:.0f},{y + s:.0f} L{x - s * 0.3:.0f},{y - s:.0f} L{x + s * 0.4:.0f},{y - s * 0.5:.0f} '
                     f'L{x + s:.0f},{y + s:.0f} Z" fill="#2e1a1e" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>')
    for _ in range(50):  # embers
        x, y = rng.uniform(0, W), rng.uniform(0, H)
        b.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{rng.uniform(1.5, 3.5):.1f}" fill="#ffb04a" opacity="{rng.uniform(0.5, 0.95):.2f}"/>')
    b += stones(places, "#ff9a4a", "#5a1a10", keep_clear=places)
    return svg(defs, b)


def shadow_citadel(rng, places):
    defs = [gradient("sky", [(0, "#0c0820"), (60, "#2a1a52"), (100, "#4a2a6a")]),
            gradient("hill", [(0, "#2a1e4a"), (100, "#150f2a")]),
            gradient("wall", [(0, "#3a2e62"), (100, "#1e1838")]),
            radial("moon", [(0, "#fff8e0"), (70, "#f0e4c0"), (100, "#e8d8a8")]),
            radial("halo", [(0, "#c8b8ff", 0.45), (100, "#c8b8ff", 0)])]
    b = [f'<rect width="{W}" height="{H}" fill="url(#sky)"/>']
    for _ in range(70):
        b.append(f'<circle cx="{rng.uniform(0, W):.0f}" cy="{rng.uniform(0, 330):.0f}" r="{rng.uniform(0.8, 2.2):.1f}" '
                 f'fill="#ffffff" opacity="{rng.uniform(0.4, 0.9):.2f}"/>')
    b += ['<circle cx="800" cy="110" r="140" fill="url(#halo)"/>',
          '<circle cx="800" cy="110" r="56" fill="url(#moon)" stroke="#1b1b2f" stroke-width="3"/>',
          '<circle cx="784" cy="100" r="10" fill="#d8c8a0" opacity="0.6"/><circle cx="818" cy="128" r="7" fill="#d8c8a0" opacity="0.6"/>']
    b.append(f'<path d="{smooth_ridge(rng, 330, 60, 4)}" fill="url(#hill)" opacity="0.9"/>')
    # The citadel: towers with curved roofs on a walled hill, lit windows.
    # Set low enough that the title ribbon leaves its towers in view.
    cit = [f'<g stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round" transform="translate(40 70)">',
           '<path d="M300,330 L330,250 L670,250 L700,330 Z" fill="url(#wall)"/>']
    for x, w, top, tiers in [(340, 70, 150, 2), (455, 90, 80, 3), (590, 70, 140, 2)]:
        cit.append(f'<rect x="{x}" y="{top}" width="{w}" height="{250 - top}" fill="url(#wall)"/>')
        for t in range(tiers):
            y = top + t * 45
            cit.append(f'<path d="M{x - 18},{y + 12} Q{x + w / 2},{y - 8} {x + w + 18},{y + 12} L{x + w + 6},{y + 2} '
                       f'Q{x + w / 2},{y - 18} {x - 6},{y + 2} Z" fill="#140e28"/>')
            cit.append(f'<rect x="{x + w / 2 - 7:.0f}" y="{y + 18}" width="14" height="16" rx="3" fill="#ffcf5a" stroke-width="2"/>')
        cit.append(f'<path d="M{x + w / 2 - 4:.0f},{top - 4} L{x + w / 2:.0f},{top - 30} L{x + w / 2 + 4:.0f},{top - 4} Z" fill="#140e28"/>')
    cit.append('<path d="M470,330 L470,290 Q500,268 530,290 L530,330 Z" fill="#0a0716"/></g>')
    b += cit
    b.append(f'<path d="{smooth_ridge(rng, 420, 50, 5)}" fill="url(#hill)" stroke="{OUTLINE}" stroke-width="3"/>')
    for side in (0, 1):  # bare trees
        x = rng.uniform(30, 110) if side == 0 else rng.uniform(890, 970)
        b.append(f'<path d="M{x - 8:.0f},600 L{x - 4:.0f},420 L{x - 40:.0f},370 L{x - 2:.0f},400 L{x:.0f},340 L{x + 4:.0f},400 '
                 f'L{x + 44:.0f},360 L{x + 6:.0f},430 L{x + 10:.0f},600 Z" fill="#0e0a1c" stroke="{OUTLINE}" stroke-width="2" '
                 f'stroke-linejoin="round"/>')
    for _ in range(6):  # drifting mist
        x, y = rng.uniform(-100, 900), rng.uniform(380, 580)
        b.append(f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{rng.uniform(120, 220):.0f}" ry="18" fill="#8a7ac8" opacity="0.18"/>')
    b += stones(places, "#d8d0f0", "#3a2e62", keep_clear=places)
    return svg(defs, b)


def main():
    os.makedirs(OUT, exist_ok=True)
    painters = [bamboo_valley, sunset_canyon, frost_peaks, ember_volcano, shadow_citadel]
    for w, (paint, places) in enumerate(zip(painters, level_places()), start=1):
        rng = random.Random(1000 + w)
        path = os.path.join(OUT, f"world{w}.svg")
        with open(path, "w") as f:
            f.write(paint(rng, places))
        print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main()
