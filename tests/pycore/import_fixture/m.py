print("m runs")
value = 42
_hidden = 1
def helper():
    return "helped"
