"""Platform tiles, 16x16, one drawing set per theme.

Every tile is worked out pixel by pixel from which of its sides face open air (top, bottom, left,
right) and which of its corners are inner corners (the "dot" tiles, where only the diagonal
neighbour is open). A theme gives the textures and the bands along each kind of edge, so every
tile of a theme joins every other one without a seam:

- the fill texture repeats every 16 px in both directions;
- the top band depends on x only, the side bands on y only, the bottom band on x only.
"""
import math

from .common import grid

N = 16

# The platform tile identifiers, in their fixed order, with open sides and inner corners.
# sides: T top, B bottom, L left, R right; dots: inner corners tl, tr, bl, br.
TILES = [
    ("GroundLeftTile", "L", ""),
    ("GroundRightTile", "R", ""),
    ("GroundTopTile", "T", ""),
    ("GroundDownTile", "B", ""),
    ("CornerTopLeftTile", "TL", ""),
    ("CornerTopRightTile", "TR", ""),
    ("CornerDownLeftTile", "BL", ""),
    ("CornerDownRightTile", "BR", ""),
    ("BackgroundTile", "", ""),
    ("DarkBackgroundTile", "", ""),
    ("SmallTopLeftTile", "TBL", ""),
    ("SmallTopCenterTile", "TB", ""),
    ("SmallTopRightTile", "TBR", ""),
    ("SmallDownLeftTile", "hang", "L"),
    ("SmallDownCenterTile", "hang", ""),
    ("SmallDownRightTile", "hang", "R"),
    ("LeftDotDownCorner", "", "bl"),
    ("RightDotDownCorner", "", "br"),
    ("LeftDotTopCorner", "", "tl"),
    ("RightDotTopCorner", "", "tr"),
    ("PillarBodyTile", "LR", ""),
    ("PillarTopTile", "TLR", ""),
    ("PillarDownTile", "BLR", ""),
    ("PillarDotTopCorner", "", "tltr"),
    ("PillarDotDownCorner", "", "blbr"),
]


class Theme:
    """Textures and bands of one look. Subclasses fill in the drawings."""

    name = ""
    corner = "round"  # outer corner shape: "round" or "bevel"
    radius = 3
    top_depth = [4] * N  # rows of the top band, per column
    palette = {}

    def fill(self, x, y, dark=False):
        raise NotImplementedError

    def top(self, x, y):
        """Colour of the top band at depth y (1..top_depth[x])."""
        raise NotImplementedError

    def under_top(self, x, y):
        """The fill just below the top band (a shadow line), or None."""
        return None

    def side(self, d, y, left):
        """Colour of a side band at distance d (1, 2) from the open side, or None for fill."""
        raise NotImplementedError

    def bottom(self, x, d):
        """Colour of the bottom band at distance d (1, 2) from the underside, or None."""
        raise NotImplementedError


def corner_distance(theme, x, y, cx, cy):
    """Distance inside an outer corner whose square corner pixel is at (cx, cy) (0 or 15)."""
    r = theme.radius
    # pixel coordinates measured from the corner, inwards
    u = x if cx == 0 else N - 1 - x
    v = y if cy == 0 else N - 1 - y
    if u >= r or v >= r:
        return None
    if theme.corner == "bevel":
        return u + v - (r - 1)
    dist = math.hypot(r - u - 0.5, r - v - 0.5)
    return int(math.floor(r + 0.5 - dist))


def make_tile(theme, sides, dots, dark=False):
    rows = []
    T, B, L, R = ("T" in sides), ("B" in sides), ("L" in sides), ("R" in sides)
    dot_list = [dots[i:i + 2] for i in range(0, len(dots), 2)]
    for y in range(N):
        row = []
        for x in range(N):
            ds = []
            if T:
                ds.append(y)
            if B:
                ds.append(N - 1 - y)
            if L:
                ds.append(x)
            if R:
                ds.append(N - 1 - x)
            for cy, cx, a, b in ((0, 0, T, L), (0, N - 1, T, R), (N - 1, 0, B, L), (N - 1, N - 1, B, R)):
                if a and b:
                    c = corner_distance(theme, x, y, cx, cy)
                    if c is not None:
                        ds.append(c)
            # inner corners: the open diagonal square touches this tile at one corner point
            dot_style = None
            for dname in dot_list:
                u = x if dname[1] == "l" else N - 1 - x
                v = y if dname[0] == "t" else N - 1 - y
                if u == 0 and v == 0:
                    ds.append(0)
                elif u < 4 and v < 4:
                    dot_style = (dname, u, v)
            d = min(ds) if ds else 99
            if d < 0:
                row.append(".")
                continue
            if d == 0:
                row.append(theme.palette_outline)
                continue
            row.append(colour(theme, x, y, T, B, L, R, dot_style, dark))
        rows.append("".join(row))
    return rows


def colour(theme, x, y, T, B, L, R, dot_style, dark):
    depth = theme.top_depth[x]
    dl, dr, db = x, N - 1 - x, N - 1 - y
    side_near = min(dl if L else 99, dr if R else 99)
    if T and 1 <= y <= depth and y <= side_near + theme.drape:
        return theme.top(x, y)
    if T and (L or R) and side_near <= 2 and y <= depth + theme.drape:
        return theme.top(x, min(depth, y))
    if B and db <= 2:
        c = theme.bottom(x, db)
        if c:
            return c
    if L and dl <= 2:
        c = theme.side(dl, y, True)
        if c:
            return c
    if R and dr <= 2:
        c = theme.side(dr, y, False)
        if c:
            return c
    if dot_style:
        dname, u, v = dot_style
        c = theme.dot(dname, u, v, x, y)
        if c:
            return c
    if T and y == depth + 1:
        c = theme.under_top(x, y)
        if c:
            return c
    return theme.fill(x, y, dark)


def hang_mask(theme, end):
    """Solid pixels of the earth hanging under a ledge: full width at the top, narrowing down."""
    prof = theme.hang_depth
    solid = [[False] * N for _ in range(N)]
    for x in range(N):
        for y in range(N):
            if y > prof[x]:
                continue
            if end == "L" and x < theme.hang_slope(y):
                continue
            if end == "R" and N - 1 - x < theme.hang_slope(y):
                continue
            solid[y][x] = True
    return solid


def make_hang(theme, end):
    solid = hang_mask(theme, end)

    def open_at(x, y):
        if y < 0:
            return False  # the ledge above
        if y >= N:
            return True
        if x < 0 or x >= N:
            return (end == "L" and x < 0) or (end == "R" and x >= N)
        return not solid[y][x]

    rows = []
    for y in range(N):
        row = ""
        for x in range(N):
            if not solid[y][x]:
                row += theme.hang_open(x, y, end, solid)
                continue
            d = 3
            for r in (1, 2):
                if any(open_at(x + dx, y + dy) for dx, dy in ((r, 0), (-r, 0), (0, r))):
                    d = min(d, r)
            if open_at(x + 1, y) or open_at(x - 1, y) or open_at(x, y + 1):
                d = 0
            row += theme.hang_colour(x, y, d)
        rows.append(row)
    return rows


def tileset(theme):
    sprites = {}
    for name, sides, dots in TILES:
        if sides == "hang":
            rows = make_hang(theme, dots)
        else:
            rows = make_tile(theme, sides, dots, dark=(name == "DarkBackgroundTile"))
        sprites[name] = {"pivot": [0.5, 0.5], "rows": rows}
    return sprites


# ----------------------------------------------------------------- meadow (default)


class Meadow(Theme):
    name = "default"
    corner = "round"
    radius = 4
    drape = 2
    palette_outline = "k"
    #            0  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15
    top_depth = [4, 5, 5, 4, 4, 3, 4, 5, 6, 5, 4, 4, 5, 4, 3, 4]
    DIRT = grid("""
    dddddddddDdddddd
    ddeddddddddddddd
    ddddddddddddppdd
    dDDddddddddpppPd
    ddddddDdddddPPdd
    dddddddddddddddd
    ddddpppdddddddDd
    dddpppPPdddeddDd
    ddddPPPddddddddd
    dDdddddddddddddd
    dddddddddddDDddd
    dddeddddddddddde
    ddddddddpPdddddd
    dddddddPPddddddd
    dDdddddddddddDdd
    dddddddddddddddd
    """)
    palette = {
        "k": "#3b2a2a",
        "l": "#b4ec6a", "g": "#6fcb4b", "G": "#3f9a45", "t": "#2f7a3e",
        "d": "#c98a56", "D": "#a86a45", "e": "#ddaa74",
        "p": "#e6d3b0", "P": "#b59c82",
        "n": "#94593e", "N": "#7a4634", "o": "#a86d4b",
        "s": "#8a4f3a", "S": "#6e3b2f",
        "w": "#e8c48a", "W": "#b98a55", "r": "#7a4634",
    }

    def fill(self, x, y, dark=False):
        c = self.DIRT[y][x]
        if dark:
            return {"d": "n", "D": "N", "e": "o", "p": "o", "P": "N"}[c]
        return c

    def top(self, x, y):
        depth = self.top_depth[x]
        if y == 1:
            return "l" if (x * 7) % 5 else "g"
        if y >= depth:
            return "G"
        return "g"

    def under_top(self, x, y):
        return "D"

    def side(self, d, y, left):
        if d == 1:
            return "D" if left else "s"
        if d == 2 and not left and y % 5 != 2:
            return "D"
        return None

    def bottom(self, x, d):
        if d == 1:
            return "S"
        if d == 2:
            return "s" if x % 4 != 1 else "D"
        return None

    def dot(self, dname, u, v, x, y):
        # an inner corner: the band of the edge that ends here tucks in for a few pixels
        top = dname[0] == "t"
        if top:
            if v > u and v <= self.top_depth[x] - 1 and u <= 1:
                return "G" if v == self.top_depth[x] - 1 else "g"
            if u > v and u <= 1:
                return "D"
        else:
            if v >= u and v <= 1 and u <= 2:
                return "S" if v == 1 else None
            if u > v and u <= 1:
                return "D"
        return None

    hang_depth = [9, 10, 10, 11, 10, 9, 9, 10, 11, 11, 10, 9, 9, 10, 10, 9]

    def hang_slope(self, y):
        return int(y * 1.3)

    def hang_colour(self, x, y, d):
        if d == 0:
            return "k"
        if d == 1:
            return "S"
        if d == 2:
            return "s"
        return self.fill(x, y)

    def hang_open(self, x, y, end, solid):
        # roots dangling under the clump, hanging from its lowest pixel in a few columns
        lengths = {3: 2, 8: 3, 12: 2}
        if x in lengths and not (end == "L" and x < 8) and not (end == "R" and x > 8):
            above = [yy for yy in range(y) if solid[yy][x]]
            if above and 1 <= y - max(above) <= lengths[x]:
                return "r"
        return "."


# ----------------------------------------------------------------- neon night (first)


class Night(Theme):
    name = "first"
    corner = "bevel"
    radius = 3
    drape = 0
    palette_outline = "k"
    top_depth = [3] * N
    BRICK = grid("""
    BBBBBBBBBBBBBBBB
    hhhhhhhBhhhhhhhB
    bbbbbbbBbbbbxbbB
    bbxbbbbBbbbbbbbB
    BBBBBCBBBBBBBBBB
    hhhBhhhhhhhBhhhh
    bbbBbbbbbbbBbbbb
    bbbBbbbbbxbBbbbb
    BBBBBBBBBBBBBBBB
    hhhhhhhBhhhhhhhB
    bbbbbbbBbbxbbbbB
    bbbbbbbBbbbbbbbB
    BBBBBBBBBBBCBBBB
    hhhBhhhhhhhBhhhh
    bxbBbbbbbbbBbbbb
    bbbBbbbbbbbBbbbx
    """)
    palette = {
        "k": "#0b0818",
        "w": "#e9fffd", "c": "#3ff2ee", "C": "#1d8fa6",
        "b": "#3b2d70", "h": "#51409a", "B": "#241a4c", "x": "#30245e",
        "m": "#ff4fc8", "M": "#8e2a8a",
        "n": "#241c48", "N": "#19132f", "o": "#2d2457",
        "s": "#6c6ab0", "S": "#47458a", "v": "#9b98e0",
        "y": "#fff06a",
    }

    def fill(self, x, y, dark=False):
        c = self.BRICK[y][x]
        if dark:
            return {"b": "n", "h": "o", "B": "N", "x": "N", "C": "N"}[c]
        return c

    def top(self, x, y):
        return {1: "w", 2: "c", 3: "C"}.get(y, "C")

    def under_top(self, x, y):
        return "B"

    def side(self, d, y, left):
        if d == 1:
            return "v" if left else "M"
        if d == 2 and left:
            return "h" if y % 4 else "B"
        return None

    def bottom(self, x, d):
        if d == 1:
            return "m"
        if d == 2:
            return "M"
        return None

    def dot(self, dname, u, v, x, y):
        if dname[0] == "t":
            if v > u and v <= 3 and u == 0:
                return self.top(x, v)
            if u > v and u == 1 and v <= 1:
                return "B"
        else:
            if v > u and v <= 2 and u == 0:
                return "m" if v == 1 else "M"
        return None


    hang_depth = [8, 8, 9, 9, 10, 10, 11, 11, 11, 11, 10, 10, 9, 9, 8, 8]

    def hang_slope(self, y):
        return y + 1

    def hang_colour(self, x, y, d):
        if d == 0:
            return "k"
        if d == 1:
            return "m"
        if d == 2:
            return "M"
        return self.fill(x, y)

    def hang_open(self, x, y, end, solid):
        return "."


THEMES = [Meadow(), Night()]


def files():
    out = []
    for theme in THEMES:
        sprites = tileset(theme)
        pal = {".": None}
        pal.update(theme.palette)
        out.append(("tiles_" + theme.name, {theme.name: pal}, sprites))
    return out
