x = 1
print("bad runs")
y = 1 / 0
