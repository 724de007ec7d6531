# str: repr escapes and quotes, indexing by code point, slices, comparisons.
s = "héllo wörld €"
print(s, len(s), s[1], s[-1], s[::2], s[::-1], s[3:100], s[-3:])
print(repr("it's"), repr('say "hi"'), repr('both \' and "'), repr("tab\there"), repr("\x00\x1f\x7f\x80\xa0\xad\xff"))
print(repr("\\"), repr("\n\r"), repr("é€𝄞"), repr(""), repr("\u2028"))
print("a" + "b" * 3, "ab" < "b", "abc" == "abc", "a" in "cat", "" in "x", "Z" < "a")
print(str(12), str(1.5), str([1, "a"]), str(None), str(True), repr([1, "a", (2,), {}]))
t = ""
for ch in "abc":
    t += ch * 2
print(t, t[1:5], t[5:1], t[-100:2])
print("x\
y", """tri
ple""", 'single\
line', r"raw\n", b"" if False else "ok")
print(list("añb"), sorted("hello"), max("abc"), min("zyx"))
print("€" * 3, len("€" * 3), "a" * 0, "a" * -2)
