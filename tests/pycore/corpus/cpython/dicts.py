# dict: insertion order, views, methods, equal keys of different types.
d = {"b": 1, "a": 2}
d["c"] = 3
d[1] = "one"
d[1.0] = "float one"
d[True] = "true one"
print(d, len(d), d[1], "a" in d, 5 in d)
print(list(d.keys()), list(d.values()), list(d.items()))
print(d.get("z"), d.get("z", 0), d.pop("b"), d.pop("zz", None), d.setdefault("e", []), d)
del d["a"]
print(d, d.popitem(), d)
e = dict(x=1, y=2)
e.update({"z": 3}, w=4)
e.update([("v", 5)])
print(e, dict([(1, 2)]), dict(e), e == dict(e), {} == {})
print({1: 2, 3: 4} == {3: 4, 1: 2}, dict.fromkeys("ab", 0))
print(d.keys(), e.items(), {k: v for k, v in e.items() if v > 2})
f = {}
for w in ["x", "y", "x", "z", "x"]:
    f[w] = f.get(w, 0) + 1
print(f, sorted(f), sorted(f.items(), key=lambda kv: -kv[1]))
g = e.copy(); g.clear(); print(g, e)
h = {(1, 2): "t", None: 0, -1: "m"}
print(h[(1, 2)], h[None], h)
k = {}
k["self"] = k
print(k)
print({x: x * x for x in range(5)}, [[i, j] for i in range(3) for j in range(i)])
