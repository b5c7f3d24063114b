"""The music, as text scores (the format is described in score.py). Each renders to one loop."""

MEADOW = """
# Light and bright, C major (the finish fanfare's key). C Am F G, twice, then a lift on F G.
tempo 120
steps 4
beats 4
instrument lead pulse duty=0.25 a=0.004 d=0.08 s=0.6 r=0.06 vol=0.3 pan=-0.15 vib=0.1 vibdelay=0.25 lp=8000 echo=0.25 echosteps=3
instrument harm pulse duty=0.5 a=0.003 d=0.05 s=0.4 r=0.05 vol=0.14 pan=0.35 lp=3500
instrument bass triangle a=0.003 d=0.08 s=0.8 r=0.03 vol=0.6
instrument kit drums vol=0.3 pan=0.05

pattern A
lead | E5 - G5 - C6 - - - B5 - G5 - E5 - - . | A5 - - . C6 - A5 - E5 - - - C5 - D5 - |
lead | F5 - A5 - C6 - - . A5 - F5 - C5 - F5 - | G5 - - - D5 - G5 - B5 - - - A5 - G5 - |
harm | . . E4 . . . G4 . . . E4 . . . G4 . | . . E4 . . . A4 . . . E4 . . . A4 . |
harm | . . F4 . . . A4 . . . F4 . . . A4 . | . . D4 . . . G4 . . . D4 . . . G4 . |
bass | C3 - - . C4 . C3 - - . C3 - G2 - C4 . | A2 - - . A3 . A2 - - . A2 - E2 - A3 . |
bass | F2 - - . F3 . F2 - - . F2 - C3 - F3 . | G2 - - . G3 . G2 - - . G2 - D3 - G3 . |
kit  | k . h . s . h . k . h k s . h . | k . h . s . h . k . h k s . h . |
kit  | k . h . s . h . k . h k s . h . | k . h . s . h . k . s . s s s s |

pattern A2
lead | E5 - G5 - C6 - - - D6 - C6 - G5 - - . | A5 - - . G5 - E5 - A5 - - - G5 - E5 - |
lead | F5 - A5 - C6 - - . B5 - D6 - B5 - G5 - | C6 - - - - - - - G5 - E5 - C5 - - . |
harm | . . E4 . . . G4 . . . E4 . . . G4 . | . . E4 . . . A4 . . . E4 . . . A4 . |
harm | . . F4 . . . A4 . . . D4 . . . G4 . | . . E4 . . . G4 . . . E4 . . . C5 . |
bass | C3 - - . C4 . C3 - - . C3 - G2 - C4 . | A2 - - . A3 . A2 - - . A2 - E2 - A3 . |
bass | F2 - - . F3 . F2 . G2 - - . G3 . G2 . | C3 - - . C4 . C3 - - . C3 - G2 - C4 . |
kit  | k . h . s . h . k . h k s . h . | k . h . s . h . k . h k s . h . |
kit  | k . h . s . h . k . h k s . h . | k . h . s . h . k . s . k s s s |

pattern B
lead | A5 . A5 . C6 - A5 - G5 - F5 - - - - . | G5 . G5 . B5 - G5 - F5 - E5 - - - - . |
lead | E5 . E5 . G5 - B5 - D6 - B5 - G5 - - . | A5 - - - C6 - - - E6 - - - - - - . |
harm | . . F4 . . . A4 . . . F4 . . . A4 . | . . G4 . . . B4 . . . G4 . . . B4 . |
harm | . . G4 . . . B4 . . . G4 . . . B4 . | . . E4 . . . A4 . . . C5 . . . A4 . |
bass | F2 - - . F3 . F2 - - . F2 - C3 - F3 . | G2 - - . G3 . G2 - - . G2 - D3 - G3 . |
bass | E2 - - . E3 . E2 - - . E2 - B2 - E3 . | A2 - - . A3 . A2 - - . A2 - E2 - A3 . |
kit  | k . h h s . h . k . h h s . h . | k . h h s . h . k . h h s . h . |
kit  | k . h h s . h . k . h h s . h . | k . h h s . h . k . s . s . s s |

pattern B2
lead | F5 - A5 - C6 - F6 - E6 - C6 - A5 - - . | G5 - B5 - D6 - G6 - F6 - D6 - B5 - - . |
lead | A5 - - - C6 - - - A5 - F5 - A5 - C6 - | B5 - - - - - - - D6 - B5 - G5 - - . |
harm | . . F4 . . . A4 . . . F4 . . . A4 . | . . G4 . . . B4 . . . G4 . . . B4 . |
harm | . . F4 . . . A4 . . . F4 . . . A4 . | . . G4 . . . B4 . . . D5 . . . B4 . |
bass | F2 - - . F3 . F2 - - . F2 - C3 - F3 . | G2 - - . G3 . G2 - - . G2 - D3 - G3 . |
bass | F2 - - . F3 . F2 - - . F2 - C3 - F3 . | G2 - - . G3 . G2 - - . G2 . A2 . B2 . |
kit  | k . h h s . h . k . h h s . h . | k . h h s . h . k . h h s . h . |
kit  | k . h h s . h . k . h h s . h . | k . s . k . s . k s k s s s s s |

song A A2 B B2
"""

MENU = """
# Inviting and unhurried, F major: a tune over a running arpeggio.
tempo 112
steps 4
beats 4
instrument lead pulse duty=0.5 a=0.006 d=0.1 s=0.55 r=0.08 vol=0.26 pan=0.15 vib=0.12 vibdelay=0.2 lp=6000 echo=0.3 echosteps=3
instrument arp pulse duty=0.125 a=0.002 d=0.06 s=0.25 r=0.04 vol=0.13 pan=-0.35 lp=5000
instrument bass triangle a=0.003 d=0.1 s=0.8 r=0.04 vol=0.6
instrument kit drums vol=0.22

pattern A
lead | C5 - F5 - A5 - - - G5 - F5 - C5 - - - | D5 - F5 - A5 - - - C6 - A5 - F5 - - - |
lead | D5 - F5 - Bb5 - - - A5 - F5 - D5 - F5 - | E5 - - - G5 - - - C5 - - - - - - . |
arp  | F4 A4 C5 A4 F4 A4 C5 A4 F4 A4 C5 A4 F4 A4 C5 A4 | D4 F4 A4 F4 D4 F4 A4 F4 D4 F4 A4 F4 D4 F4 A4 F4 |
arp  | D4 F4 Bb4 F4 D4 F4 Bb4 F4 D4 F4 Bb4 F4 D4 F4 Bb4 F4 | E4 G4 C5 G4 E4 G4 C5 G4 E4 G4 C5 G4 E4 G4 C5 G4 |
bass | F2 - - . F2 - - . F3 - - . F2 - C3 . | D2 - - . D2 - - . D3 - - . D2 - A2 . |
bass | Bb2 - - . Bb2 - - . Bb3 - - . Bb2 - F2 . | C3 - - . C3 - - . C4 - - . C3 - G2 . |
kit  | k . . . h . . . s . . . h . . h | k . . . h . . . s . . . h . . h |
kit  | k . . . h . . . s . . . h . . h | k . . . h . . . s . . . h . s s |

pattern B
lead | A5 - - . A5 - C6 - A5 - G5 - F5 - - - | F5 - - . F5 - A5 - F5 - E5 - D5 - - - |
lead | D5 - G5 - Bb5 - - - A5 - G5 - F5 - E5 - | G5 - - - - - - - E5 - - - C5 - - . |
arp  | F4 A4 C5 A4 F4 A4 C5 A4 F4 A4 C5 A4 F4 A4 C5 A4 | D4 F4 A4 F4 D4 F4 A4 F4 D4 F4 A4 F4 D4 F4 A4 F4 |
arp  | D4 G4 Bb4 G4 D4 G4 Bb4 G4 D4 G4 Bb4 G4 D4 G4 Bb4 G4 | E4 G4 C5 G4 E4 G4 C5 G4 E4 G4 C5 G4 E4 G4 C5 G4 |
bass | F2 - - . F2 - - . F3 - - . F2 - C3 . | D2 - - . D2 - - . D3 - - . D2 - A2 . |
bass | G2 - - . G2 - - . G3 - - . G2 - D3 . | C3 - - . C3 - - . C4 - - . C3 - G2 . |
kit  | k . . . h . . . s . . . h . . h | k . . . h . . . s . . . h . . h |
kit  | k . . . h . . . s . . . h . . h | k . . . h . . . s . s . s s s s |

pattern C
lead | F5 . F5 . Bb5 - - . A5 . A5 . G5 - - . | E5 . E5 . G5 - - . C6 - - - - - - . |
lead | E5 - A5 - C6 - - - A5 - E5 - C5 - E5 - | F5 - - - A5 - - - D6 - - - - - - . |
arp  | D4 F4 Bb4 F4 D4 F4 Bb4 F4 D4 F4 Bb4 F4 D4 F4 Bb4 F4 | E4 G4 C5 G4 E4 G4 C5 G4 E4 G4 C5 G4 E4 G4 C5 G4 |
arp  | E4 A4 C5 A4 E4 A4 C5 A4 E4 A4 C5 A4 E4 A4 C5 A4 | D4 F4 A4 F4 D4 F4 A4 F4 D4 F4 A4 F4 D4 F4 A4 F4 |
bass | Bb2 - - . Bb2 - - . Bb3 - - . Bb2 - F2 . | C3 - - . C3 - - . C4 - - . C3 - G2 . |
bass | A2 - - . A2 - - . A3 - - . A2 - E2 . | D2 - - . D2 - - . D3 - - . D2 - A2 . |
kit  | k . h . h . h . s . h . h . h h | k . h . h . h . s . h . h . h h |
kit  | k . h . h . h . s . h . h . h h | k . h . h . h . s . h . s . s s |

pattern D
lead | Bb5 - A5 - G5 - F5 - G5 - - - D5 - - - | C6 - Bb5 - A5 - G5 - A5 - - - E5 - - - |
lead | D5 - F5 - Bb5 - D6 - C6 - Bb5 - A5 - G5 - | G5 - - - - - - - - - - - - - - . |
arp  | D4 G4 Bb4 G4 D4 G4 Bb4 G4 D4 G4 Bb4 G4 D4 G4 Bb4 G4 | E4 G4 C5 G4 E4 G4 C5 G4 E4 G4 C5 G4 E4 G4 C5 G4 |
arp  | D4 F4 Bb4 F4 D4 F4 Bb4 F4 D4 F4 Bb4 F4 D4 F4 Bb4 F4 | E4 G4 C5 G4 E4 G4 C5 G4 E4 G4 C5 G4 E4 G4 C5 G4 |
bass | G2 - - . G2 - - . G3 - - . G2 - D3 . | C3 - - . C3 - - . C4 - - . C3 - G2 . |
bass | Bb2 - - . Bb2 - - . Bb3 - - . Bb2 - F2 . | C3 - - . C3 - - . E3 - - . G3 - E3 . |
kit  | k . h . h . h . s . h . h . h h | k . h . h . h . s . h . h . h h |
kit  | k . h . h . h . s . h . h . h h | k . . . s . . . k . s . s s s s |

song A B C D
"""

NIGHT = """
# Calm, A minor, three voices and no drums: a slow tune, a soft arpeggio, long bass notes.
tempo 100
steps 4
beats 4
instrument lead triangle a=0.02 d=0.15 s=0.7 r=0.2 vol=0.45 pan=-0.1 vib=0.18 vibdelay=0.3 vibrate=5 echo=0.35 echosteps=6
instrument arp pulse duty=0.25 a=0.004 d=0.12 s=0.2 r=0.2 vol=0.12 pan=0.3 lp=2200
instrument bass triangle a=0.01 d=0.3 s=0.6 r=0.15 vol=0.55 pan=-0.05

pattern A
lead | E5 - - - - - - - C5 - D5 - E5 - - - | F5 - - - E5 - - - C5 - - - A4 - - - |
lead | G4 - - - C5 - - - E5 - - - G5 - - - | D5 - - - - - - - B4 - - - - - - . |
arp  | A3 . C4 . E4 . A4 . E4 . C4 . A3 . C4 . | F3 . A3 . C4 . F4 . C4 . A3 . F3 . A3 . |
arp  | G3 . C4 . E4 . G4 . E4 . C4 . G3 . C4 . | G3 . B3 . D4 . G4 . D4 . B3 . G3 . B3 . |
bass | A2 - - - - - - - - - - . E2 - - . | F2 - - - - - - - - - - . C3 - - . |
bass | C3 - - - - - - - - - - . G2 - - . | G2 - - - - - - - - - - . D3 - - . |

pattern A2
lead | E5 - - - - - - - A5 - G5 - E5 - - - | F5 - - - A5 - - - G5 - F5 - E5 - - - |
lead | D5 - - - F5 - - - A5 - - - F5 - - - | E5 - - - - - - - B4 - - - G#4 - - . |
arp  | A3 . C4 . E4 . A4 . E4 . C4 . A3 . C4 . | F3 . A3 . C4 . F4 . C4 . A3 . F3 . A3 . |
arp  | A3 . D4 . F4 . A4 . F4 . D4 . A3 . D4 . | G#3 . B3 . E4 . G#4 . E4 . B3 . G#3 . B3 . |
bass | A2 - - - - - - - - - - . E2 - - . | F2 - - - - - - - - - - . C3 - - . |
bass | D3 - - - - - - - - - - . A2 - - . | E2 - - - - - - - - - - . B2 - - . |

pattern B
lead | A4 - C5 - F5 - - - E5 - - - C5 - - - | B4 - D5 - G5 - - - F5 - - - D5 - - - |
lead | G4 - B4 - E5 - - - D5 - - - B4 - - - | C5 - - - - - - - A4 - - - - - - . |
arp  | F3 . A3 . C4 . F4 . C4 . A3 . F3 . A3 . | G3 . B3 . D4 . G4 . D4 . B3 . G3 . B3 . |
arp  | G3 . B3 . E4 . G4 . E4 . B3 . G3 . B3 . | A3 . C4 . E4 . A4 . E4 . C4 . A3 . C4 . |
bass | F2 - - - - - - - - - - . C3 - - . | G2 - - - - - - - - - - . D3 - - . |
bass | E2 - - - - - - - - - - . B2 - - . | A2 - - - - - - - - - - . E2 - - . |

pattern B2
lead | A5 - - - G5 - - - F5 - - - E5 - - - | D5 - - - E5 - - - F5 - - - G5 - - - |
lead | E5 - - - - - - - C5 - - - A4 - - - | B4 - - - - - - - - - - - G#4 - - . |
arp  | F3 . A3 . C4 . F4 . C4 . A3 . F3 . A3 . | G3 . B3 . D4 . G4 . D4 . B3 . G3 . B3 . |
arp  | A3 . C4 . E4 . A4 . E4 . C4 . A3 . C4 . | G#3 . B3 . E4 . G#4 . E4 . B3 . G#3 . B3 . |
bass | F2 - - - - - - - - - - . C3 - - . | G2 - - - - - - - - - - . D3 - - . |
bass | A2 - - - - - - - - - - . E2 - - . | E2 - - - - - - - - - - . B2 - - . |

song A A2 B B2
"""

# (file name, score); the build writes content/audio/music/<name>.ogg
TUNES = [("menu", MENU), ("meadow", MEADOW), ("night", NIGHT)]
