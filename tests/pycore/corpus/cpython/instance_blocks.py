# Instances made with their dict and its table together: each part lives and
# goes on its own. Dicts kept after their instances are gone, instances kept
# after their dicts were emptied or outgrew their first table, with enough
# garbage in between for collections to run.
class P:
    def __init__(self, i):
        self.x = i
        self.y = -i


dicts = []
kept = []
for i in range(3000):
    p = P(i)
    if i % 100 == 0:
        dicts.append(p.__dict__)
    elif i % 100 == 50:
        kept.append(p)
        if i % 200 == 50:
            p.__dict__.clear()
            p.z = i
        else:
            for k in range(6):
                setattr(p, "g%d" % k, k * i)
    junk = [P(j) for j in range(5)]
print(len(dicts), dicts[:3], dicts[-1])
print([sorted(q.__dict__.items()) for q in kept[:4]])
print(sum(len(q.__dict__) for q in kept), sum(d["x"] for d in dicts))
dicts[0]["w"] = "added later"
print(dicts[0])
