# SVG part painters for the boss rig. Sizes in px (100 px per world unit).
OL = "#1b1b2f"

def svg(w, h, body, defs=""):
    d = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'{d}{body}</svg>\n')

def lin(id_, c1, c2, vertical=True):
    x2, y2 = ("0%", "100%") if vertical else ("100%", "0%")
    return (f'<linearGradient id="{id_}" x1="0%" y1="0%" x2="{x2}" y2="{y2}">'
            f'<stop offset="0%" stop-color="{c1}"/><stop offset="100%" stop-color="{c2}"/></linearGradient>')

def rad(id_, c1, c2):
    return (f'<radialGradient id="{id_}" cx="50%" cy="50%" r="50%">'
            f'<stop offset="0%" stop-color="{c1}"/><stop offset="100%" stop-color="{c2}"/></radialGradient>')

def st(fill, sw=5):
    return f'fill="{fill}" stroke="{OL}" stroke-width="{sw}" stroke-linejoin="round"'

# ---- torso shapes -------------------------------------------------------------------------
def torso(kind, w, h, c, c2, acc):
    g = lin("tg", c, c2)
    m = 5
    if kind == "bulky":      # wide shoulders, narrow waist
        p = f"M{m},{m+10} Q{w/2},{m-6} {w-m},{m+10} L{w-m-14},{h-m} L{m+14},{h-m} Z"
        extra = f'<rect x="{m+14}" y="{h-28}" width="{w-2*m-28}" height="14" {st(acc,4)}/>'
    elif kind == "robe":     # flared robe
        p = f"M{w*0.25},{m} L{w*0.75},{m} L{w-m},{h-m} L{m},{h-m} Z"
        extra = (f'<path d="M{w/2},{m} L{w/2},{h-m}" stroke="{acc}" stroke-width="8"/>'
                 f'<rect x="{w*0.22}" y="{h*0.42}" width="{w*0.56}" height="12" {st(acc,4)}/>')
    elif kind == "slim":
        p = f"M{w*0.18},{m} L{w*0.82},{m} L{w*0.7},{h-m} L{w*0.3},{h-m} Z"
        extra = (f'<path d="M{w*0.2},{m+4} L{w*0.7},{h-m-4}" stroke="{acc}" stroke-width="9"/>')
    elif kind == "giant":    # barrel chest with fur collar
        p = f"M{m},{m+18} Q{w/2},{-8} {w-m},{m+18} Q{w+2},{h/2} {w-m-8},{h-m} L{m+8},{h-m} Q{-2},{h/2} {m},{m+18} Z"
        extra = (f'<path d="M{m+8},{m+22} Q{w/2},{m+46} {w-m-8},{m+22}" fill="none" stroke="{OL}" stroke-width="16" stroke-linecap="round"/>'
                 f'<path d="M{m+8},{m+22} Q{w/2},{m+46} {w-m-8},{m+22}" fill="none" stroke="{acc}" stroke-width="9" stroke-linecap="round"/>'
                 f'<rect x="{m+16}" y="{h-30}" width="{w-2*m-32}" height="12" {st("#455a64",3)}/>')
    elif kind == "rock":     # jagged boulder body
        p = (f"M{w*0.12},{h*0.18} L{w*0.35},{m} L{w*0.7},{m+6} L{w-m},{h*0.3} L{w*0.92},{h*0.75} "
             f"L{w*0.7},{h-m} L{w*0.28},{h-m} L{m},{h*0.7} Z")
        extra = (f'<path d="M{w*0.3},{h*0.3} L{w*0.45},{h*0.5} L{w*0.38},{h*0.7}" stroke="{acc}" stroke-width="5" fill="none"/>'
                 f'<path d="M{w*0.65},{h*0.25} L{w*0.6},{h*0.45}" stroke="{acc}" stroke-width="5"/>'
                 f'<circle cx="{w*0.55}" cy="{h*0.55}" r="9" fill="{acc}"/>')
    elif kind == "armor":    # plated armour with pauldrons
        p = f"M{m},{m+6} L{w-m},{m+6} L{w-m-10},{h-m} L{m+10},{h-m} Z"
        extra = (f'<rect x="{m+12}" y="{h*0.35}" width="{w-2*m-24}" height="10" {st(acc,3)}/>'
                 f'<rect x="{m+14}" y="{h*0.6}" width="{w-2*m-28}" height="10" {st(acc,3)}/>'
                 f'<circle cx="{m+8}" cy="{m+14}" r="16" {st(acc,4)}/><circle cx="{w-m-8}" cy="{m+14}" r="16" {st(acc,4)}/>')
    elif kind == "coat":     # long coat with belt and buttons
        p = f"M{w*0.15},{m} L{w*0.85},{m} L{w-m},{h-m} L{w/2+6},{h-m-10} L{w/2-6},{h-m-10} L{m},{h-m} Z"
        extra = (f'<rect x="{w*0.15}" y="{h*0.5}" width="{w*0.7}" height="12" {st("#3b2a1a",3)}/>'
                 f'<rect x="{w/2-8}" y="{h*0.5-2}" width="16" height="16" {st(acc,3)}/>'
                 + "".join(f'<circle cx="{w*0.36}" cy="{h*(0.15+0.1*i)}" r="4" fill="{acc}"/>' for i in range(3)))
    elif kind == "finned":   # scaled torso with a dorsal fin
        p = f"M{m+6},{m+8} Q{w/2},{m} {w-m-6},{m+8} L{w-m},{h-m} L{m},{h-m} Z"
        extra = (f'<path d="M{m+2},{h*0.3} L{-2},{h*0.1} L{m+10},{m+8}" {st(acc,4)}/>'
                 + "".join(f'<path d="M{w*0.25},{h*(0.3+0.15*i)} Q{w/2},{h*(0.38+0.15*i)} {w*0.75},{h*(0.3+0.15*i)}" '
                           f'stroke="{acc}" stroke-width="4" fill="none"/>' for i in range(4)))
    elif kind == "dress":    # witch's gown
        p = f"M{w*0.3},{m} L{w*0.7},{m} L{w*0.62},{h*0.45} L{w-m},{h-m} L{m},{h-m} L{w*0.38},{h*0.45} Z"
        extra = (f'<path d="M{w*0.36},{h*0.46} L{w*0.64},{h*0.46}" stroke="{acc}" stroke-width="8"/>'
                 f'<circle cx="{w/2}" cy="{h*0.25}" r="8" {st(acc,3)}/>')
    else:                    # "caped": royal armour
        p = f"M{m},{m+4} L{w-m},{m+4} L{w-m-12},{h-m} L{m+12},{h-m} Z"
        extra = (f'<path d="M{w/2},{m+10} L{w/2+16},{h*0.45} L{w/2},{h*0.8} L{w/2-16},{h*0.45} Z" {st(acc,3)}/>'
                 f'<rect x="{m+10}" y="{h-30}" width="{w-2*m-20}" height="12" {st("#2a2a2a",3)}/>')
    return svg(w, h, f'<path d="{p}" {st("url(#tg)")}/>{extra}', g)

# ---- heads ---------------------------------------------------------------------------------
def head(kind, skin, acc, eye="#ffffff"):
    w, h = 100, 120
    cx, cy, r = 50, 82, 30
    face = f'<circle cx="{cx}" cy="{cy}" r="{r}" {st(skin)}/>'
    eyes = (f'<path d="M{cx+4},{cy-6} L{cx+22},{cy-2}" stroke="{OL}" stroke-width="5"/>'
            f'<circle cx="{cx+15}" cy="{cy+3}" r="5" fill="{eye}" stroke="{OL}" stroke-width="3"/>')
    mouth = f'<path d="M{cx+6},{cy+16} L{cx+24},{cy+14}" stroke="{OL}" stroke-width="4"/>'
    top = ""
    if kind == "brute":
        top = (f'<path d="M{cx-28},{cy-10} Q{cx},{cy-44} {cx+28},{cy-10} Z" {st(acc)}/>'
               f'<rect x="{cx+2}" y="{cy+8}" width="22" height="12" {st("#dddddd",3)}/>')
    elif kind == "monk":
        top = (f'<circle cx="{cx-6}" cy="{cy-20}" r="5" fill="{acc}"/><circle cx="{cx+6}" cy="{cy-22}" r="5" fill="{acc}"/>'
               f'<path d="M{cx-4},{cy+22} Q{cx+10},{cy+40} {cx+24},{cy+18}" {st("#eeeeee",3)}/>')
    elif kind == "ninja":
        top = (f'<path d="M{cx-30},{cy-4} L{cx+30},{cy-4} L{cx+30},{cy+30} L{cx-30},{cy+30} Z" fill="{acc}" stroke="{OL}" stroke-width="4"/>'
               f'<path d="M{cx-30},{cy-14} L{cx-44},{cy-26} M{cx-30},{cy-10} L{cx-46},{cy-6}" stroke="{acc}" stroke-width="7"/>')
        mouth = ""
    elif kind == "horned":
        top = (f'<path d="M{cx-30},{cy-6} Q{cx},{cy-46} {cx+30},{cy-6} Z" {st(acc)}/>'
               f'<path d="M{cx-24},{cy-22} Q{cx-44},{cy-44} {cx-30},{cy-60}" {st("none",4)}/>'
               f'<path d="M{cx+24},{cy-22} Q{cx+44},{cy-44} {cx+30},{cy-60}" {st("none",4)}/>'
               f'<path d="M{cx-10},{cy+20} L{cx+26},{cy+20} L{cx+14},{cy+36} Z" {st("#e8f4ff",3)}/>')
    elif kind == "rock":
        face = (f'<path d="M{cx-30},{cy-18} L{cx-8},{cy-34} L{cx+26},{cy-26} L{cx+32},{cy+10} L{cx+12},{cy+30} '
                f'L{cx-24},{cy+24} Z" {st(skin)}/>')
        eyes = f'<circle cx="{cx+14}" cy="{cy-2}" r="7" fill="{eye}" stroke="{OL}" stroke-width="3"/>'
        mouth = f'<path d="M{cx+2},{cy+14} L{cx+24},{cy+12}" stroke="{OL}" stroke-width="5"/>'
    elif kind == "kabuto":
        top = (f'<path d="M{cx-34},{cy-2} Q{cx},{cy-46} {cx+34},{cy-2} Z" {st(acc)}/>'
               f'<path d="M{cx},{cy-30} L{cx-22},{cy-62} M{cx},{cy-30} L{cx+22},{cy-62}" stroke="#ffd23f" stroke-width="7"/>'
               f'<rect x="{cx-4}" y="{cy+14}" width="30" height="14" fill="#2a2a2a" stroke="{OL}" stroke-width="3"/>')
    elif kind == "pirate":
        top = (f'<path d="M{cx-42},{cy-14} Q{cx},{cy-30} {cx+42},{cy-14} L{cx+28},{cy-34} Q{cx},{cy-60} {cx-28},{cy-34} Z" {st(acc)}/>'
               f'<path d="M{cx-6},{cy-42} L{cx+6},{cy-30} M{cx+6},{cy-42} L{cx-6},{cy-30}" stroke="#ffffff" stroke-width="3"/>'
               f'<rect x="{cx+8}" y="{cy-2}" width="16" height="12" rx="4" fill="{OL}"/>'
               f'<path d="M{cx-10},{cy+14} Q{cx+8},{cy+44} {cx+28},{cy+14}" {st("#5a2e12",3)}/>')
        eyes = ""
    elif kind == "fish":
        face = f'<ellipse cx="{cx}" cy="{cy}" rx="34" ry="28" {st(skin)}/>'
        top = (f'<path d="M{cx-20},{cy-24} L{cx-8},{cy-48} L{cx+4},{cy-26} L{cx+14},{cy-44} L{cx+20},{cy-22}" {st(acc,4)}/>'
               f'<path d="M{cx-30},{cy+2} L{cx-44},{cy-10} L{cx-40},{cy+12} Z" {st(acc,3)}/>')
        mouth = f'<path d="M{cx+8},{cy+14} Q{cx+20},{cy+22} {cx+32},{cy+10}" stroke="{OL}" stroke-width="4" fill="none"/>'
    elif kind == "witch":
        top = (f'<path d="M{cx-44},{cy-12} L{cx+44},{cy-12} L{cx+30},{cy-20} L{cx-4},{cy-92+2} L{cx-30},{cy-20} Z" {st(acc)}/>'
               f'<rect x="{cx-30}" y="{cy-24}" width="60" height="8" fill="#ffd23f"/>'
               f'<path d="M{cx-32},{cy} Q{cx-40},{cy+34} {cx-20},{cy+30}" {st("#6a1b9a",3)}/>')
    else:  # crowned skull king
        face = f'<path d="M{cx-28},{cy-8} Q{cx},{cy-38} {cx+28},{cy-8} L{cx+24},{cy+24} L{cx-22},{cy+26} Z" {st(skin)}/>'
        top = (f'<path d="M{cx-26},{cy-22} L{cx-26},{cy-46} L{cx-12},{cy-32} L{cx},{cy-52} L{cx+12},{cy-32} L{cx+26},{cy-46} '
               f'L{cx+26},{cy-22} Z" {st("#ffd23f",4)}/><circle cx="{cx}" cy="{cy-30}" r="4" fill="#e53935"/>')
        eyes = (f'<circle cx="{cx+13}" cy="{cy+2}" r="7" fill="{eye}" stroke="{OL}" stroke-width="3"/>'
                f'<circle cx="{cx-5}" cy="{cy+2}" r="6" fill="{eye}" stroke="{OL}" stroke-width="3"/>')
    h2 = h
    return svg(w, h2, face + top + eyes + mouth)

# ---- limbs ---------------------------------------------------------------------------------
def arm(w, h, c, glove, claw=False):
    body = f'<rect x="5" y="5" width="{w-10}" height="{h-30}" rx="{(w-10)/2}" {st(c)}/>'
    if claw:
        hand = (f'<path d="M4,{h-30} L{w-4},{h-30} L{w-2},{h-4} L{w/2},{h-14} L4,{h-4} Z" {st(glove,4)}/>')
    else:
        hand = f'<circle cx="{w/2}" cy="{h-17}" r="{w/2-2}" {st(glove,4)}/>'
    return svg(w, h, body + hand)

def leg(w, h, c, boot):
    return svg(w, h, f'<rect x="5" y="5" width="{w-10}" height="{h-30}" rx="8" {st(c)}/>'
                     f'<path d="M5,{h-32} L{w-5},{h-32} L{w+0},{h-5} L3,{h-5} Z" {st(boot,4)}/>')

# ---- weapons (drawn pointing right, grip at the left edge centre) ----------------------------
def weapon(kind):
    if kind == "katana":
        w, h = 150, 30
        b = (f'<rect x="4" y="10" width="34" height="10" {st("#4a148c",3)}/><rect x="36" y="4" width="8" height="22" {st("#ffd23f",3)}/>'
             f'<path d="M44,10 L140,8 Q148,14 140,20 L44,20 Z" fill="url(#wg)" stroke="{OL}" stroke-width="3"/>')
        return svg(w, h, b, lin("wg", "#ffffff", "#9aa7b8"))
    if kind == "club":
        w, h = 130, 60
        b = (f'<rect x="4" y="24" width="50" height="14" {st("#6d4c41",3)}/>'
             f'<path d="M50,20 L120,6 Q128,30 120,54 L50,42 Z" {st("#8fd3ff",4)}/>'
             f'<path d="M70,18 L78,6 M96,14 L104,2 M96,48 L104,58" stroke="{OL}" stroke-width="4"/>')
        return svg(w, h, b)
    if kind == "spear":
        w, h = 190, 30
        b = (f'<rect x="4" y="11" width="150" height="8" {st("#5d4037",3)}/>'
             f'<path d="M150,4 L186,15 L150,26 Z" {st("#ffd23f",3)}/>')
        return svg(w, h, b)
    if kind == "cutlass":
        w, h = 120, 40
        b = (f'<path d="M6,10 Q20,30 34,10" fill="none" stroke="#ffd23f" stroke-width="5"/><rect x="4" y="14" width="30" height="10" {st("#3e2723",3)}/>'
             f'<path d="M34,12 Q90,4 116,30 Q80,24 34,26 Z" fill="url(#wg)" stroke="{OL}" stroke-width="3"/>')
        return svg(w, h, b, lin("wg", "#ffffff", "#90a4ae"))
    if kind == "trident":
        w, h = 190, 60
        b = (f'<rect x="4" y="26" width="140" height="8" {st("#00695c",3)}/>'
             f'<path d="M140,10 L140,50 M140,10 L184,10 M140,30 L186,30 M140,50 L184,50" stroke="{OL}" stroke-width="9"/>'
             f'<path d="M140,10 L140,50 M140,10 L180,10 M140,30 L182,30 M140,50 L180,50" stroke="#ffd23f" stroke-width="4"/>')
        return svg(w, h, b)
    if kind == "staff":
        w, h = 170, 50
        b = (f'<rect x="4" y="21" width="130" height="8" {st("#4e342e",3)}/>'
             f'<circle cx="146" cy="25" r="20" fill="url(#wg)" stroke="{OL}" stroke-width="4"/>')
        return svg(w, h, b, rad("wg", "#e1bee7", "#7cb342"))
    if kind == "greatsword":
        w, h = 210, 50
        b = (f'<rect x="4" y="19" width="40" height="12" {st("#212121",3)}/><rect x="42" y="4" width="12" height="42" {st("#ffd23f",3)}/>'
             f'<path d="M54,12 L190,14 L206,25 L190,36 L54,38 Z" fill="url(#wg)" stroke="{OL}" stroke-width="4"/>'
             f'<path d="M60,25 L186,25" stroke="#b71c1c" stroke-width="4"/>')
        return svg(w, h, b, lin("wg", "#5b5b6b", "#1a1a24"))
    if kind == "gauntlet":
        w, h = 60, 50
        b = (f'<rect x="4" y="6" width="44" height="38" rx="10" {st("#757575",4)}/>'
             f'<path d="M46,10 L58,16 L46,22 M46,26 L58,32 L46,38" {st("#bdbdbd",3)}/>')
        return svg(w, h, b)
    if kind == "flamehand":
        w, h = 70, 60
        b = (f'<path d="M6,30 Q30,-6 44,18 Q56,2 64,30 Q56,58 30,54 Q8,52 6,30 Z" fill="url(#wg)" stroke="{OL}" stroke-width="4"/>')
        return svg(w, h, b, rad("wg", "#fff59d", "#ff5722"))
    return svg(60, 60, f'<circle cx="30" cy="30" r="24" {st("#9e9e9e",4)}/>')  # boulder fist

def cape(w, h, c, c2):
    return svg(w, h, f'<path d="M10,5 L{w-10},5 L{w-4},{h-5} Q{w/2},{h-24} 4,{h-5} Z" fill="url(#cg)" stroke="{OL}" stroke-width="5"/>',
               lin("cg", c, c2))

def shadow():
    return svg(160, 30, '<ellipse cx="80" cy="15" rx="76" ry="12" fill="#000000" fill-opacity="0.35"/>')

def hp_back():
    return svg(170, 26, f'<rect x="2" y="2" width="166" height="22" rx="6" fill="#2b2b3f" stroke="{OL}" stroke-width="4"/>')

def hp_fill():
    return svg(160, 16, '<rect x="0" y="0" width="160" height="16" rx="4" fill="url(#hg)"/>', lin("hg", "#ff6b6b", "#c62828"))

# ---- bullets -------------------------------------------------------------------------------
def bullet(kind):
    if kind == "orb":
        return svg(60, 60, f'<circle cx="30" cy="30" r="25" fill="url(#g)" stroke="{OL}" stroke-width="4"/>', rad("g", "#e8ffb0", "#43a047"))
    if kind == "fireball":
        return svg(90, 60, f'<path d="M4,30 Q30,6 58,8 Q88,14 86,30 Q88,46 58,52 Q30,54 4,30 Z" fill="url(#g)" stroke="{OL}" stroke-width="4"/>',
                   rad("g", "#fff59d", "#e53935"))
    if kind == "shuriken":
        return svg(64, 64, f'<path d="M32,2 L40,24 L62,32 L40,40 L32,62 L24,40 L2,32 L24,24 Z" {st("#b0bec5",4)}/>'
                           f'<circle cx="32" cy="32" r="7" fill="{OL}"/>')
    if kind == "ice":
        return svg(90, 44, f'<path d="M4,22 L30,4 L86,22 L30,40 Z" fill="url(#g)" stroke="{OL}" stroke-width="4"/>',
                   lin("g", "#ffffff", "#4fc3f7", False))
    if kind == "boulder":
        return svg(70, 70, f'<path d="M10,24 L30,6 L58,12 L66,40 L50,64 L18,60 L4,40 Z" fill="url(#g)" stroke="{OL}" stroke-width="5"/>'
                           f'<path d="M26,26 L38,36 L30,48" stroke="{OL}" stroke-width="3" fill="none"/>', rad("g", "#bdbdbd", "#616161"))
    if kind == "bolt":
        return svg(100, 44, f'<path d="M4,24 L34,6 L40,18 L70,4 L96,22 L64,40 L58,28 L28,42 Z" {st("#ffeb3b",4)}/>')
    if kind == "bomb":
        return svg(64, 70, f'<circle cx="30" cy="40" r="26" fill="url(#g)" stroke="{OL}" stroke-width="4"/>'
                           f'<path d="M40,18 Q48,6 58,8" stroke="#8d6e63" stroke-width="4" fill="none"/><circle cx="58" cy="8" r="5" fill="#ff9800"/>',
                   rad("g", "#616161", "#212121"))
    if kind == "purple":
        return svg(60, 60, f'<circle cx="30" cy="30" r="25" fill="url(#g)" stroke="{OL}" stroke-width="4"/>', rad("g", "#f3e5f5", "#8e24aa"))
    if kind == "dagger":
        return svg(90, 30, f'<rect x="4" y="10" width="22" height="10" {st("#3e2723",3)}/><rect x="24" y="4" width="6" height="22" {st("#ffd23f",3)}/>'
                           f'<path d="M30,8 L86,15 L30,22 Z" {st("#eceff1",3)}/>')
    if kind == "wave":
        return svg(80, 80, f'<path d="M6,74 Q10,20 50,8 Q76,2 76,24 Q56,18 48,40 Q44,62 74,74 Z" fill="url(#g)" stroke="{OL}" stroke-width="5"/>',
                   lin("g", "#b2ebf2", "#00838f"))
    if kind == "snake":
        return svg(100, 40, f'<path d="M4,28 Q20,8 36,28 Q52,44 68,26 Q78,14 92,18 Q98,24 92,30 Q80,34 72,32 Q54,48 36,34 Q20,20 8,34 Z" {st("#7cb342",4)}/>'
                            f'<circle cx="88" cy="22" r="3" fill="#e53935"/>')
    # dark fire
    return svg(90, 70, f'<path d="M4,36 Q24,8 50,16 Q66,0 74,18 Q90,22 86,36 Q90,52 70,56 Q50,70 30,58 Q6,56 4,36 Z" fill="url(#g)" stroke="{OL}" stroke-width="4"/>'
                       f'<circle cx="62" cy="32" r="6" fill="#ff1744"/>', rad("g", "#ea80fc", "#311b92"))

def burst(c):
    return svg(120, 120, f'<path d="M60,4 L72,40 L114,30 L84,60 L114,90 L72,80 L60,116 L48,80 L6,90 L36,60 L6,30 L48,40 Z" '
                         f'fill="url(#g)" stroke="{OL}" stroke-width="4"/>', rad("g", "#ffffff", c))

import re
def big(text, k):
    """The same drawing k times larger (bullets need to read at a glance)."""
    m = re.match(r'(<svg [^>]*?)width="([\d.]+)" height="([\d.]+)" viewBox="0 0 [\d.]+ [\d.]+">(.*)</svg>\s*$', text, re.S)
    head, w, h, rest = m.group(1), float(m.group(2)), float(m.group(3)), m.group(4)
    W, H = round(w * k), round(h * k)
    defs = ""
    dm = re.match(r'(<defs>.*?</defs>)(.*)', rest, re.S)
    if dm: defs, rest = dm.group(1), dm.group(2)
    return f'{head}width="{W}" height="{H}" viewBox="0 0 {W} {H}">{defs}<g transform="scale({k})">{rest}</g></svg>\n'
