#!/usr/bin/env python3
"""Makes the inputs of the calculation line's further families: complex
numbers, angle units, engineering symbols, logic and integer division, base-n,
list and matrix commands, dates and bonds, strings and unit conversions, each
on ordinary and real-scale arguments (years, 1E6, 13-digit millisecond
stamps, millionths). `ledger_inputs_calc.py PROBE FAMILY...` writes
<family>.tsv anew with today's answers, as ledger_inputs.py does for the
first families; lines are added by hand afterwards.

usage: ledger_inputs_calc.py PROBE FAMILY...   (FAMILY: see FAMILIES)"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ledger_inputs import write_file  # noqa: E402
CALC = ["calc", "--set", "98=0"]
# A calculation-screen line: its value, conversion word and the text the
# screen draws for it (a Base-N value in the mode's base).
LINE = ["expr", "--entry", "line", "--set", "98=0"]

COMPLEX = ["3+4Imaginary", "(-)2.5+0.5Imaginary", "(-)1-Imaginary", "2026+0.001Imaginary",
           "1000000-1000000Imaginary", "1.5Exp-6+2Exp-6Imaginary", "1700000000000+Imaginary", "(-)1", "0"]
POLAR = ["5Angle0.927295218", "2026Angle(-)1.5", "1Angle3.14159265358979", "1000000Angle0.000001",
         "1.5Exp-6Angle2", "2Angle(-)7"]


def complex_numbers():
    lines = []
    for z in COMPLEX:
        lines += [f"ReP ({z})", f"ImP ({z})", f"Arg ({z})", f"Conjg ({z})", f"Abs ({z})", f"({z})>re^Theta",
                  f"({z})>a+bi", f"({z})^<2>", f"({z})^<-1>", f"({z})(2-3Imaginary)"]
    for p in POLAR:
        lines += [f"{p}", f"{p}>a+bi", f"ReP ({p})", f"Arg ({p})"]
    lines += ["Sqrt((-)4)", "ln ((-)1)", "((-)8)^(1/3)", "Imaginary^<2>", "e^(3.14159265358979Imaginary)"]
    # Each routine's other branches: the angle in every quadrant and on the
    # axes, moduli and logarithms past the large-number branch (parts beyond
    # 1E48 or below 1E-48), roots of each sign pair, exact and not, and the
    # divisions and powers by each of their roads.
    for z in ["3-4Imaginary", "(-)3-4Imaginary", "(-)4+3Imaginary", "2Imaginary", "(-)2Imaginary", "(-)5",
              "3Exp60+4Exp60Imaginary", "(-)1Exp-60+2Exp-60Imaginary", "1Exp60+Imaginary",
              "(-)2.5Exp70-1Exp50Imaginary", "2026+1.5Exp-55Imaginary"]:
        lines += [f"Arg ({z})", f"Abs ({z})", f"ln ({z})", f"Sqrt({z})"]
    lines += ["Arg (0)", "Abs (9Exp99+9Exp99Imaginary)", "log ((-)3-4Imaginary)", "log (1Exp60+1Exp60Imaginary)",
              "Sqrt((-)2-3Imaginary)", "Sqrt((-)2+3Imaginary)", "Sqrt(2-3Imaginary)", "Sqrt(1Exp60+1Exp-60Imaginary)",
              "Sqrt(1700000000000-2026Imaginary)", "(3+4Imaginary)/2", "(3+4Imaginary)/(2Imaginary)",
              "(3+4Imaginary)/(1+2Imaginary)", "(3.5+4Imaginary)/(1.5-2Imaginary)", "(3+4Imaginary)/(0Imaginary)",
              "(1Exp60+1Exp60Imaginary)/(3Exp-60+4Exp-60Imaginary)",
              "(1Exp40+1Exp40Imaginary)/(3Exp-40+4Exp-40Imaginary)", "(3.5+4Imaginary)/(1Exp-60-2Exp-60Imaginary)",
              "2026/(1.5-2Imaginary)", "(2Imaginary)^3", "(2Imaginary)^(-)2",
              "(1+2Imaginary)^3", "(1+2Imaginary)^(-)2", "(1+Imaginary)^256", "(1+Imaginary)^0.5",
              "(3+4Imaginary)^(1+Imaginary)", "0^(1+Imaginary)", "2^(1+Imaginary)", "10^(2+Imaginary)",
              "e^(1000+Imaginary)", "e^(2026Imaginary)", "Int (2.5-3.75Imaginary)", "Frac (2.5-3.75Imaginary)",
              "Intg (2.5-3.75Imaginary)", "(-)(1700000000000-1.5Exp-6Imaginary)", "(10)(2+Imaginary)",
              "(10)((-)1.5+2026Imaginary)", "(10)(100+Imaginary)", "3+4Imaginary=3+4Imaginary",
              "(3+4Imaginary)<>(3-4Imaginary)", "(3+4Imaginary)=(3+4.000000000001Imaginary)",
              "(3+4Imaginary)^0", "(3+4Imaginary)^1", "0^((-)1+Imaginary)"]
    return lines


def complex_rect():
    # The same roots and logarithms where a+bi results are allowed.
    return ["Sqrt((-)4)", "Sqrt((-)2026)", "Sqrt((-)1.5Exp-6)", "ln ((-)1)", "ln ((-)1000000)", "log ((-)100)",
            "((-)8)^(1/3)", "((-)2026)^0.5", "Cbrt((-)27)", "sin^-1 (2)", "cos^-1 ((-)1700000000000)",
            "Sqrt(3+4Imaginary)", "(1+Imaginary)^2026", "e^(1000000Imaginary)", "2Angle0.5+3Angle(-)1",
            "{1,(-)4}^0.5"]


def complex_polar():
    return ["Sqrt((-)4)", "3+4Imaginary", "(-)1", "Imaginary", "2026+2026Imaginary", "1.5Exp-6Imaginary",
            "5Angle0.927295218", "(1+Imaginary)(1-Imaginary)", "ln ((-)1)"]


def conversions_shown():
    # The conversions that change how the command line shows an answer, not
    # its value: each line's conversion word (conv=) and the text the screen
    # draws with it.
    lines = []
    for z in COMPLEX[:7]:
        lines += [f"({z})>re^Theta", f"({z})>a+bi"]
    lines += [f"{p}>a+bi" for p in ["5Angle0.927295218", "1000000Angle0.000001", "1.5Exp-6Angle2"]]
    lines += [f"{a}>DMS" for a in ["12.5824", "(-)12.5824", "2026.375", "1000000.999", "1.5Exp-6", "1700000000000"]]
    lines += ["6/8>Simp", "2026/2024>Simp", "1000000/1700000>Simp", "3+4Imaginary", "2026.375", "12dms34dms56dms"]
    # The angle in each quadrant and on each axis, parts far apart in size
    # and past the modulus's large-number branch.
    lines += [f"({z})>re^Theta" for z in ["3-4Imaginary", "(-)3-4Imaginary", "(-)4+3Imaginary", "2Imaginary",
                                         "(-)2Imaginary", "(-)5", "5", "0", "3Exp60+4Exp60Imaginary",
                                         "(-)1Exp-60+2Exp-60Imaginary", "1Exp60+Imaginary"]]
    lines += [f"{p}>a+bi" for p in ["2026Angle4.5", "1Angle3.14159265358979", "2Angle5.5", "(-)5"]]
    # DMS: seconds carried into minutes and degrees (either sign), the sign
    # taken from the minutes or the seconds, a complex value, a fraction and
    # parts at and past the 1E7 limit.
    lines += [f"{a}>DMS" for a in ["12.99999999999", "(-)12.99999999999", "(-)0.5", "(-)0.0001", "0",
                                   "9999999.99", "10000000", "(-)10000000", "1Exp-20", "1/3",
                                   "(3.5+2.25Imaginary)", "(-)2026.0125"]]
    return lines


def angles():
    lines = []
    for a in ["30", "(-)45.5", "2026", "1000000", "1.5Exp-6"]:
        lines += [f"{a}deg", f"{a}rad", f"{a}gra", f"sin ({a}deg)", f"cos ({a}gra)", f"{a}>DMS"]
    lines += ["12dms34dms56dms", "(-)12dms34dms56dms", "2026dms30dms", "0dms0dms0.5dms", "1000000dms59dms59.9dms",
              "12dms", "12dms60dms", "12.5824>DMS", "(-)2026.375>DMS", "1700000000000>DMS", "Pol(3,4)",
              "Rec(5,90deg)", "tan^-1 (1)>DMS"]
    return lines


def angles_deg():
    return ["sin (30)", "cos (2026)", "tan (1000000.25)", "sin (1.5Exp-6)", "sin^-1 (0.5)", "tan^-1 (1700000000000)",
            "1rad", "100gra", "30dms30dms", "sin (30dms30dms)", "Pol(1,1)", "Rec(2026,30)", "Arg (1+Imaginary)",
            "Rec(1,90)", "cos (90)", "tan (90)", "sin (1700000000000)",
            # The angle in each quadrant and on each axis in this unit.
            "Arg ((-)3+4Imaginary)", "Arg ((-)3-4Imaginary)", "Arg (3-4Imaginary)", "Arg ((-)1-Imaginary)",
            "Arg (2026Imaginary)", "Arg ((-)2026Imaginary)", "Arg ((-)1.5Exp-6)", "Arg (1Exp60-1Exp-60Imaginary)"]


PREFIXES = ["femto", "pico", "nano", "micro", "milli", "kilo", "Mega", "Giga", "Tera", "Peta", "Exa"]


def engineering():
    lines = []
    for p in PREFIXES:
        lines += [f"5{p}", f"(-)2.5{p}", f"2026{p}", f"1.5Exp-6{p}"]
    lines += ["1Exa/1Peta", "7Tera+3Giga", "1700000000000micro", "3.3milli*1000", "1kilo^<2>", "{1,2}kilo",
              "(1+Imaginary)Mega", "999999999Exa", "1femto*1femto"]
    return lines


def logic():
    lines = []
    for a, b in [("7", "2"), ("(-)7", "2"), ("2026", "12"), ("1700000000000", "86400000"), ("1000000", "7"),
                 ("7.5", "2"), ("7", "0"), ("0", "3")]:
        lines += [f"{a} Int/ {b}", f"{a} Rmdr {b}"]
    for a, b in [("3", "0"), ("3", "2"), ("0", "0"), ("2026", "1.5Exp-6"), ("(-)1", "1")]:
        lines += [f"{a} And {b}", f"{a} Or {b}", f"{a} Xor {b}", f"( Not {a})"]
    lines += ["6/8>Simp", "2026/2024>Simp", "1000000/1700000>Simp", "0.5>Simp", "(3/9)>Simp", "{6/8,2/4}>Simp",
              "3=3", "3<>3", "2026>2025", "1.5Exp-6>1Exp-6", "1000000=1000000.0000001",
              "1700000000000<>1700000000001", "Neg 5", "Not 5"]
    return lines


def base_dec():
    lines = ["&D10", "&B101", "&O17", "&H1&HF", "&D2026+&B1", "5and3", "5or3", "5xor3", "5xnor3", "Not 5", "Neg 5",
             "7/2", "(-)7/2", "2147483647+1", "(-)2147483648-1", "2026*1000000", "1700000000000", "0.5+0.25"]
    for a in ["2026", "(-)1", "1000000"]:
        lines += [f"{a}>&D", f"{a}>&H", f"{a}>&B", f"{a}>&O"]
    return lines + ["&d2026+&b1", "&o17+&h1"]


def base_hex():
    return ["&HF&HF", "2&HA+1", "&HF&HF&HF&HF&HF&HF&HF&HF", "7E&HA", "1000/10", "Not 0", "Neg 1", "&HAand&HC",
            "&HAor5", "&HAxor&HF", "2026", "&D2026", "&B11", "2026>&D", "&HD&HA", "&h1&HF+&d10", "&b1010+&o17"]


def base_program():
    # The display conversions answer in a program line (on the calculation
    # line they are no tail the executor takes).
    return [f"{a}>&{b}" for a in ["2026", "(-)1", "1000000"] for b in "DHBO"]


def base_oct():
    # Octal shows 32 bits in 11 digits, a negative value in two's complement.
    return ["17", "7+1", "17777777777", "17777777777+1", "Neg 1", "Not 0", "2026", "1000000/10", "37777777777",
            "20000000000", "3776", "10and7", "8"]


def base_bin():
    # Binary shows 16 bits.
    return ["101", "1111111111111111", "111111111111111", "111111111111111+1", "Neg 1", "Not 0", "101and110",
            "1000000000", "10"]


def lists_matrices():
    return ["{3,1,2}->List 1", "SortA(List 1)", "{2026,1700000000000,1.5Exp-6,(-)1000000}->List 1",
            "{1,2,3,4}->List 2", "SortA(List 1,List 2)", "List 2", "SortD(List 1,List 2)", "List 2",
            "{0.000003,0.000001,0.000002}->List 3", "SortD(List 3)", "Fill(2026,List 3)", "Fill(1.5Exp-6,List 2)",
            "List->Mat(List 1,List 2)", "List->Mat({1,2},{3,4},{5,6})", "List->Mat({1,2},{3})",
            "[[1,2][3,4][5,6]]->Mat A", "Mat->List(Mat A,2)", "Mat->List(Mat A,3)", "Fill(1000000,Mat A)",
            "Mat A", "[[1,2][3,4]]->Mat B", "Swap Mat B,1,2", "Mat B", "*Row 2026,Mat B,1", "Mat B",
            "*Row+ 0.5,Mat B,1,2", "Mat B", "Row+ Mat B,2,1", "Mat B", "[[1,2,3]]->Vct A", "Vct A",
            "List 1[2]", "Mat B[2,1]", "Dim List 1", "Dim Mat A"]


DATES = [("1,1,2026", "3,1,2026"), ("2,28,2024", "3,1,2024"), ("1,1,1902", "12,31,2097"), ("12,31,2026", "1,1,2026"),
         ("2,29,2025", "3,1,2025"), ("7,4,2026", "7,4,2026")]


def dates_bonds():
    lines = [f"Days_Prd({a},{b})" for a, b in DATES]
    for rdv, cpn, yld, prc in [("100", "5", "4", "(-)98"), ("1000000", "3.25", "4.1", "(-)950000"),
                               ("100", "0", "6", "(-)75"), ("100", "5", "0.000001", "(-)150")]:
        for a, b in [("1,1,2026", "1,1,2036"), ("3,15,2026", "9,1,2031")]:
            lines += [f"Bond_PRC({a},{b},{rdv},{cpn},{yld})", f"Bond_YLD({a},{b},{rdv},{cpn},{prc})"]
    lines += ["Bond_PRC(1,1,2036,1,1,2026,100,5,4)", "Bond_YLD(1,1,2026,1,1,2036,100,5,0)",
              "Days_Prd(1,1,2026,1,1,2027)*1000000"]
    # Simple interest counts its days in the same year of 365 or 360 days.
    lines += ["Smpl_SI(120,5,10000)", "Smpl_SFV(120,5,10000)", "Smpl_SI(2026,3.5,1000000)",
              "Smpl_SFV(1,0.000001,1700000000000)"]
    return lines


def strings():
    return ['StrLen("ABC")', 'StrLen("")', 'StrCmp("A","B")', 'StrCmp("B","A")', 'StrCmp("AB","AB")',
            'StrSrc("ABCABC","C")', 'StrSrc("ABCABC","C",4)', 'StrSrc("ABC","Z")', 'Exp("1+2")',
            'Exp("2026*1000000")', 'Exp("1700000000000+1")', 'Exp(StrJoin("20","26"))', 'Exp(StrLeft("2026",2))',
            'Exp(StrRight("2026",2))', 'Exp(StrMid("1700000000000",2,4))', 'Exp(StrMid("2026",3))',
            'Exp(StrInv("6202"))', 'Exp(StrShift("12345",2))', 'Exp(StrShift("12345",(-)2))',
            'Exp(StrRotate("12345",2))', 'Exp(StrRotate("12345",(-)1))', 'StrCmp(StrUpr("abc"),"ABC")',
            'StrCmp(StrLwr("ABC"),"abc")', 'StrLen(StrJoin("ABC","DEF"))', 'StrLen(StrMid("ABC",5))',
            'StrLeft("ABCD",0)', 'StrJoin("AB","CD")', 'Exp>Str(X^<2>,Str 1)', 'Str 1',
            'StrCmp(StrShift("ABCDE",2),"CDE  ")', 'StrCmp(StrShift("ABCDE",(-)2),"  ABC")',
            # Each string function answering by each of its roads: shifts and
            # rotations either way, by none and past the length, pieces past
            # the end, counts refused, searches from each place, comparisons
            # of each order and length.
            'StrCmp(StrShift("12345",2),"345  ")', 'StrCmp(StrShift("12345",(-)2),"  123")',
            'StrCmp(StrShift("12345",9),"     ")', 'StrCmp(StrShift("12345"),"2345 ")', 'StrLen(StrShift("12345",2))',
            'Exp(StrShift("12345",0))', 'Exp(StrRotate("12345",7))', 'Exp(StrRotate("12345",(-)7))',
            'Exp(StrRotate("12345",5))', 'Exp(StrRotate("12345"))', 'StrLen(StrRotate("",3))',
            'Exp(StrLeft("2026",9))', 'Exp(StrRight("1700000002026",4))', 'Exp(StrRight("2026",9))',
            'StrLen(StrRight("2026",0))', 'StrLeft("2026",(-)1)', 'StrRight("2026",(-)1)',
            'Exp(StrMid("1702026000000",4,4))', 'Exp(StrMid("1700000000026",12,9))', 'StrMid("2026",0)',
            'StrMid("2026",2,(-)1)', 'StrLen(StrMid("2026",2,0))', 'StrLen(StrShift("12345",10000))',
            'Exp(StrShift("12345",1.5))', 'StrSrc("1700000000000","0",13)', 'StrSrc("1700000000000","00",12)',
            'StrSrc("ABC","C",0)', 'StrSrc("ABC","C",(-)1)', 'StrSrc("ABC","",2)', 'StrSrc("ABC","ABCD")',
            'StrCmp("AB","ABC")', 'StrCmp("ABC","AB")', 'StrCmp("","")', 'StrCmp("a","B")', 'StrLen("2026*1000000")',
            'Exp(StrInv("0000002"))', 'StrCmp(StrInv("ABC"),"CBA")', 'StrCmp(StrUpr("a1b2"),"A1B2")',
            'StrCmp(StrLwr("A1B2"),"a1b2")', 'Exp(StrJoin(StrJoin("1","7"),StrJoin("00","0")))',
            'Exp(StrJoin("2026","*1000000"))', 'Exp(StrLeft(StrRight(StrMid("x2026y",2),5),4))',
            'Exp(StrLeft(StrRight(StrMid(StrInv("x2026y"),2),5),4))',
            'Exp(StrLeft(StrRight("x2026y",5),4))', 'Exp("2026/1000000")', 'Exp("")', 'Exp("1+")',
            'Exp("(2026")', 'Exp("20"+"26")', 'StrLen("AB"+StrJoin("C","D")+"E")', 'StrSrc("A"+"BC","C")',
            'StrCmp("A"+"B","AB")', 'Exp(StrUpr("2026"))', 'Exp(Str 21)', 'Exp(Str 0)', 'Exp(Str 123)', 'StrLen(Str 5)',
            'Exp("2026"', 'StrLen("AB', 'Exp(StrMid("2026",2']


# (value, from, to): every category, temperatures with their offsets.
CONVERSIONS = [
    ("100", "Centigrade", "Fahrenheit"), ("(-)40", "Fahrenheit", "Centigrade"), ("0", "Kel", "Centigrade"),
    ("98.6", "Fahrenheit", "Kel"), ("1", "Rankine", "Kel"), ("2026", "Centigrade", "Rankine"),
    ("1000000", "ms", "h"), ("1700000000000", "ms", "yr"), ("1", "day", "s"), ("1", "week", "min"),
    ("1", "yr", "day"), ("1", "s-yr", "day"), ("1", "t-yr", "day"), ("1.5Exp-6", "ns", "micros"),
    ("1", "lb", "kg"), ("1", "oz", "g"), ("1", "slug", "kg"), ("1", "ton(short)", "ton(long)"), ("2026", "mton", "kg"),
    ("1", "u", "g"), ("1", "mg", "kg"), ("1", "kWh", "Btu"), ("1", "calIT", "calth"), ("1", "l-atm", "ftlbf"),
    ("1", "kgfm", "Jou"), ("1", "eV", "erg"), ("1000000", "kcalth", "kWh"), ("1", "cal15", "kcalIT"),
    ("1", "atm", "Pa"), ("1", "bar", "kPa"), ("760", "mmHg", "atm"), ("1", "inHg", "mmHg"),
    ("1", "inH2O", "mmH2O"), ("1", "lbf/in^2", "kgf/cm^2"), ("1", "New", "dyne"), ("1", "kgf", "lbf"),
    ("1", "tonf", "New"), ("1", "mile", "km"), ("1", "ft", "in"), ("1", "fm", "mm"), ("1000000", "cm", "km"),
    ("1", "yd", "m"), ("1", "Mil", "microm"), ("1", "fath", "ft"), ("1", "rd", "m"), ("1", "n_mile", "m"),
    ("1", "Ang", "m"), ("1", "AstU", "km"), ("1", "l.y.", "pc"), ("1", "acre", "ha"), ("1", "cm^2", "m^2"),
    ("1", "km^2", "mile^2"), ("1", "in^2", "ft^2"), ("1", "yd^2", "m^2"), ("1", "m/s", "km/h"),
    ("1", "ft/s", "mile/h"), ("1", "knot", "m/s"), ("1", "mL", "Lit"), ("1", "tsp", "tbsp"),
    ("1", "cm^3", "m^3"), ("1", "in^3", "ft^3"), ("1", "fl_oz(UK)", "fl_oz(US)"), ("1", "cup", "pt"),
    ("1", "qt", "gal(US)"), ("1", "gal(UK)", "Lit"), ("1", "hp", "Wat"), ("1", "ftlbf/s", "calth/s"),
    ("1", "Btu/min", "Wat"), ("1.5Exp-6", "km", "microm"), ("1700000000000", "Jou", "kWh"),
    ("1", "kg", "m"), ("1", "m", "m"), ("(-)500", "Centigrade", "Kel"), ("(-)1", "Kel", "Fahrenheit"),
    # Every unit on a real-scale value both ways, the unit the others above
    # leave out among them; temperatures at their far ends; values no
    # factor can carry.
    ("1", "kcal15", "Jou"), ("2026", "kcal15", "kcalIT"), ("1700000000000", "Jou", "kcal15"),
    ("(-)459.67", "Fahrenheit", "Kel"), ("1.5Exp-6", "Kel", "Rankine"), ("1000000", "Rankine", "Fahrenheit"),
    ("1700000000000", "Fahrenheit", "Centigrade"), ("(-)273.15", "Centigrade", "Fahrenheit"),
    ("1Exp99", "pc", "fm"), ("1Exp-99", "fm", "pc"), ("9Exp99", "Kel", "Rankine"), ("1frac3", "ft", "in"),
    ("2026", "yr", "s-yr"), ("2026", "t-yr", "week"), ("1000000", "u", "mg"), ("2026", "ton(long)", "slug"),
    ("1000000", "Btu", "l-atm"), ("2026", "erg", "eV"), ("2026", "mmH2O", "inHg"), ("2026", "dyne", "tonf"),
    ("2026", "pc", "AstU"), ("1700000000000", "Ang", "n_mile"), ("2026", "mile^2", "acre"), ("2026", "ha", "km^2"),
    ("2026", "km/h", "knot"), ("2026", "mile/h", "ft/s"), ("2026", "gal(US)", "fl_oz(UK)"), ("2026", "pt", "qt"),
    ("2026", "m^3", "ft^3"), ("2026", "tbsp", "cup"), ("2026", "Wat", "hp"), ("2026", "calth/s", "Btu/min")]


def units():
    lines = [f"{v}[{a}]Conv[{b}]" for v, a, b in CONVERSIONS]
    lines += ["{1,2026}[in]Conv[cm]", "(1+Imaginary)[m]Conv[ft]", "[[1,2]][kg]Conv[lb]",
              "2[m]Conv[ft]+1", "(3[ft]Conv[m])^<2>", "2026[kcal15]Conv[kcalth]"]
    return lines


def payments_at_start():
    # The compound-interest commands with payments at the start of each period.
    return ["Cmpd_n(6,100000,(-)599.55,0,12,12)", "Cmpd_I%(360,100000,(-)599.55,0,12,12)",
            "Cmpd_PV(360,6,(-)599.55,0,12,12)", "Cmpd_PMT(360,6,100000,0,12,12)",
            "Cmpd_FV(360,6,100000,(-)599.55,12,12)", "Cmpd_PMT(360,6,2026000000,0,12,12)",
            "Cmpd_PMT(360,6,0.000001,0,12,12)", "Amt_BAL(12,6,100000,(-)599.55,12,12)",
            "Amt_SigmaINT(1,12,6,100000,(-)599.55,12,12)", "Cash_NPV(5,{(-)1000,300,400,500})"]


# A family: the probe's words, its inputs, and the settings whose answers
# it records through those words (the `# covers:` line).
FAMILIES = {
    "complex": (CALC + ["--set", "42=0"], complex_numbers, "Real"),
    "complex_rect": (CALC + ["--set", "42=1"], complex_rect, "a+bi"),
    "complex_polar": (CALC + ["--set", "42=2"], complex_polar, "re^Theta"),
    "conversions_shown": (LINE, conversions_shown),
    "angles": (CALC + ["--set", "19=1"], angles, "Rad"),
    "angles_deg": (CALC + ["--set", "19=0"], angles_deg, "Deg"),
    "angles_gra": (CALC + ["--set", "19=2"], angles_deg, "Gra"),
    "engineering": (CALC, engineering),
    "logic": (CALC, logic),
    "basen_dec": (LINE + ["--set", "23=9"], base_dec),
    "basen_hex": (LINE + ["--set", "23=15"], base_hex),
    "basen_program": (CALC + ["--set", "23=9"], base_program),
    "basen_oct": (LINE + ["--set", "23=7"], base_oct),
    "basen_bin": (LINE + ["--set", "23=1"], base_bin),
    "listmat": (CALC, lists_matrices),
    "dates_bonds": (CALC, dates_bonds, "DateMode365, PeriodsAnnual"),
    "dates_bonds_360": (CALC + ["--set", "40=1", "--set", "94=1"], dates_bonds, "DateMode360, PeriodsSemi"),
    "finance_payment": (CALC + ["--set", "39=0"], payments_at_start, "PmtBgn"),
    "strings": (CALC, strings),
    "units": (CALC, units),
}


# Families whose lines build on each other: never sampled.
WHOLE = {"listmat": "lists and matrices stored by one line are sorted, filled and read by the next"}


def write_family(probe, name):
    command, make, *covers = FAMILIES[name]
    inputs = make()
    if name not in WHOLE:
        inputs = list(dict.fromkeys(inputs))  # a repeated input once
    headers = ([f"whole: {WHOLE[name]}"] if name in WHOLE else []) + [f"covers: {c}" for c in covers]
    write_file(probe, name, command, inputs, headers)

if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    for family in sys.argv[2:]:
        write_family(sys.argv[1], family)
