print("start")
l = [list(range(50)) for i in range(200)]
name = input("name? ")
n = int(input("n? "))
print("hello", name, sum(range(n)), len(l))
