# str.format: fields, conversions, nested specs, the spec mini-language.
def show(fmt, *args, **kw):
    try:
        print(repr(fmt), "->", repr(fmt.format(*args, **kw)))
    except Exception as e:
        print(repr(fmt), "!>", type(e).__name__, e)

floats = [0.0, -0.0, 1.5, -2.5, 2.675, 1e-7, 1e16, 1234567.891, 0.1, 1e300, 5e-324,
          float("inf"), float("-inf"), float("nan"), 0.5, 1.0, 100.0, 12.0, 1e22, 0.0001]
ints = [0, 1, -1, 65, 255, -255, 1234567, 2**40, -2**70, True, False]
strs = ["", "a", "abc", "héllo"]
int_specs = ["", "d", "5", "<5", ">6", "^7", "=+8", "x<6", "*^9", "0>5", "+", " ", "-", "05", "010,", "08,",
             ",", "+,d", "#b", "#o", "#x", "#X", "#010x", "b", "o", "x", "X", "c", "e", ".2f", "%", "g",
             ",.1f", ".2", "q", "+c", "#c", ",x", "é^5", ".3d"]
for spec in int_specs:
    for v in ints:
        show("{:" + spec + "}", v)
float_specs = ["", "e", "E", "f", "F", "g", "G", "%", ".0", ".1", ".2", ".3", ".17", ".0f", ".1f", ".2f",
               ".0e", ".3e", ".0g", ".3g", "#", "#g", "#.0f", "#.0e", "#.3g", "+", " ", "012", "012,.2f",
               "-^12.3", "=+10", ",", ",.2e", "10.4%", "x>12g", ".20f", "d", ".", "12.5"]
for spec in float_specs:
    for v in floats:
        show("{:" + spec + "}", v)
str_specs = ["", "s", "5", "<5", ">5", "^6", "x^6", ".2", "^6.2", "05", "<05", "=5", "+", "#", ",", "d", "é>4", " "]
for spec in str_specs:
    for v in strs:
        show("{:" + spec + "}", v)
show("{} {}", 1, 2)
show("{1} {0} {1}", "a", "b")
show("{x} {y!r}", x=1, y="s")
show("{0[1]}{0[0]}", "ab")
show("{a[x]} {a[0]}", a={"x": 2, 0: "z"})
show("{0.real} {0.imag}", 5)
show("{!r:>6}|{!s:<4}|", "a", 2)
show("{{}}{}{{", 1)
show("{:}", 1)
show("{0:{1}.{2}f}", 3.14159, 8, 2)
show("{:{}}", 1, 5)
show("{:<{w}}|", 1, w=4)
show("{0:{1}{2}}", 1, "<", 5)
show("{:{:{}}}", 1, 2, 3)
show("{}")
show("{1}", 1)
show("{x}")
show("{")
show("}")
show("a}b")
show("{0")
show("{0[x}", 1)
show("{0]}", 1)
show("{0!}", 1)
show("{0!x}", 1)
show("{0!rs}", 1)
show("{0}{}", 1, 2)
show("{}{0}", 1, 2)
show("{a.b}", a=1)
show("{0.}", 1)
show("{0[]}", 1)
show("{0[0]x}", [1])
show("{:d}", 1.5)
show("{:x}", "a")
show("{:f}", "a")
show("{:5}", None)
show("{}", None)
show("{}|{:}|{!r}", [1, "a"], (2,), "é")
show("{:c}", -1)
show("{:c}", 0x110000)
show("{:99999999999}", 1)
show("{:.99999999999f}", 1.0)
