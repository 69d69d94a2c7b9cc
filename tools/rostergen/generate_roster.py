#!/usr/bin/env python3
"""Writes the roster of Prismory's weekly leaderboard: one JSON data asset per simulated player
under assets/Scriptable Objects/LB Players/, plus the seat the player takes (ID 0).

Deterministic: no clock, no system randomness, one fixed seed, so running it again writes the same
bytes. The output is checked in; run this only to change the roster.

    tools/rostergen/generate_roster.py [--assets DIR]

Each player has a first name and a last initial as people write them in that country, and the
country's ISO code (carried by the board, not shown). The stars are the player's stars on a
Monday, before the first day's gain: most players start the week with a handful, a few keen ones
with a dozen, so a player who wins a couple of levels on Monday already climbs.
"""

import argparse
import json
import os
import random

SEED = 4601
PLAYERS = 120

# country code: (first names, letters their family names commonly start with)
NAMES = {
    "JP": (["Aiko", "Haruto", "Yui", "Sota", "Mei", "Ren", "Hina", "Kaito"], "TSKNMYHI"),
    "KR": (["Minji", "Jiwoo", "Seojun", "Hana", "Doyun", "Yuna"], "KLPCJS"),
    "CN": (["Wei", "Lina", "Jun", "Xiu", "Hao", "Mei", "Yan"], "WLZCHY"),
    "IN": (["Aarav", "Priya", "Rohan", "Ananya", "Vikram", "Isha", "Kabir", "Meera"], "SPKRGMV"),
    "BR": (["Lucas", "Ana", "Mateus", "Beatriz", "Rafael", "Larissa", "Thiago"], "SOCRLAF"),
    "MX": (["Sofia", "Diego", "Valeria", "Emilio", "Camila", "Santiago"], "GHMRLT"),
    "AR": (["Martina", "Joaquin", "Lucia", "Facundo"], "FGRD"),
    "US": (["Emma", "Liam", "Olivia", "Noah", "Ava", "Ethan", "Madison", "Caleb"], "JSWBMDT"),
    "CA": (["Chloe", "Owen", "Maya", "Logan"], "TMLB"),
    "GB": (["Oliver", "Amelia", "Harry", "Isla", "George", "Poppy"], "SJWTEH"),
    "IE": (["Aoife", "Cian", "Niamh", "Oisin"], "MKOB"),
    "FR": (["Louise", "Hugo", "Camille", "Jules", "Chloé", "Léo"], "MBDRLP"),
    "DE": (["Lena", "Jonas", "Mia", "Felix", "Hannah", "Lukas"], "MSWKHB"),
    "NL": (["Sanne", "Daan", "Fleur", "Bram"], "VDJB"),
    "ES": (["Lucía", "Pablo", "Carmen", "Álvaro", "Marta"], "GMLSF"),
    "IT": (["Giulia", "Marco", "Chiara", "Luca", "Sara"], "RBCFE"),
    "PT": (["Inês", "Tiago", "Beatriz"], "SFC"),
    "SE": (["Astrid", "Elias", "Ebba", "Nils"], "LANJ"),
    "NO": (["Ingrid", "Magnus", "Sigrid"], "HBO"),
    "FI": (["Aino", "Eetu", "Venla"], "KVL"),
    "PL": (["Zofia", "Jakub", "Maja", "Kacper"], "NWKL"),
    "CZ": (["Tereza", "Ondřej"], "NS"),
    "GR": (["Eleni", "Nikos", "Katerina"], "PKG"),
    "TR": (["Elif", "Emir", "Zeynep", "Mert"], "YKDA"),
    "EG": (["Nour", "Omar", "Salma"], "HMA"),
    "NG": (["Chioma", "Emeka", "Amara", "Tunde"], "OAEB"),
    "KE": (["Wanjiru", "Otieno", "Achieng"], "KMO"),
    "ZA": (["Thandi", "Sipho", "Lerato"], "NMD"),
    "GH": (["Ama", "Kwame"], "MA"),
    "MA": (["Yasmine", "Youssef"], "BE"),
    "RU": (["Anya", "Dmitri", "Katya"], "IPS"),
    "UA": (["Oksana", "Taras"], "KS"),
    "VN": (["Linh", "Minh", "Thao"], "NTP"),
    "TH": (["Ploy", "Niran"], "SK"),
    "PH": (["Andrea", "Paolo", "Bea"], "RCD"),
    "ID": (["Putri", "Bima", "Sari"], "SWH"),
    "AU": (["Matilda", "Jack", "Ruby", "Cooper"], "MWTS"),
    "NZ": (["Aroha", "Nikau"], "TW"),
    "IL": (["Noa", "Itai"], "CL"),
    "SA": (["Layla", "Faisal"], "AK"),
}


def monday_stars(rng):
    """Most players bring a few stars into the week; about one in eight brings a dozen."""
    if rng.random() < 0.125:
        return rng.randint(9, 14)
    return rng.randint(0, 8)


def roster():
    rng = random.Random(SEED)
    pool = []
    for country in sorted(NAMES):
        firsts, initials = NAMES[country]
        for first in firsts:
            pool.append((country, first, initials))
    rng.shuffle(pool)
    players = [{"ID": 0, "Name": "YOU", "Country": "", "Stars": 0}]
    seen = set()
    for country, first, initials in pool:
        if len(players) > PLAYERS:
            break
        name = first + " " + rng.choice(initials) + "."
        if name in seen:
            continue
        seen.add(name)
        players.append({"ID": len(players), "Name": name, "Country": country, "Stars": monday_stars(rng)})
    if len(players) <= PLAYERS:
        raise SystemExit("not enough names for %d players" % PLAYERS)
    return players


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", default=os.path.join(here, "..", "..", "assets"))
    args = parser.parse_args()
    folder = os.path.join(args.assets, "Scriptable Objects", "LB Players")
    os.makedirs(folder, exist_ok=True)
    for name in os.listdir(folder):
        if name.endswith(".json"):
            os.remove(os.path.join(folder, name))
    for player in roster():
        path = os.path.join(folder, "Player %03d.json" % player["ID"])
        with open(path, "w", encoding="utf-8") as out:
            json.dump(player, out, ensure_ascii=False, indent=2)
            out.write("\n")


if __name__ == "__main__":
    main()
