# A module's attributes read in a loop while they change, go and come back.
import m
seen = []
for i in range(8):
    try:
        seen.append((m.value, m.helper()))
    except AttributeError as e:
        seen.append(str(e))
    if i == 1:
        m.value = "changed"
    elif i == 3:
        del m.value
    elif i == 4:
        for k in range(12):
            setattr(m, "extra%d" % k, k)
        m.value = "back"
    elif i == 5:
        m.helper = lambda: "patched"
print(seen)
