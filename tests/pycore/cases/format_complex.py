# format() and str.format of complex numbers: both parts, parentheses only
# without a type, no zero padding and no '=' alignment.
def show(spec, v):
    try:
        print(repr(spec), repr(v), "->", repr(("{:" + spec + "}").format(v)))
    except Exception as e:
        print(repr(spec), repr(v), "!>", type(e).__name__, e)

values = [1+2j, -1.5-0j, 2j, -2j, 0j, complex(-0.0, 1), complex(1e20, 1e-7), complex(float("inf"), float("nan")),
          1.5+2.25j, complex(1234567.5, -7654321.25), complex(0.1, 0.2), complex(-0.0, -0.0)]
specs = ["", ".2", ".2f", "e", "10", "<20", "^20.3g", "+", " ", ",", "#", "#.0f", "g", "G", "E", "F", ">15.1e",
         "x<15", ",.2f", "05", "=10", "0<10", "d", "s", "%", ".0", "#g", "+.3e", "-"]
for v in values:
    for spec in specs:
        show(spec, v)
