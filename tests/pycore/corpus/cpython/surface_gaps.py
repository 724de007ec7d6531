# Small gaps closed: reversed() of a sequence class, bytes() arguments, % with
# a key then a positional, int.to_bytes/from_bytes, __set_name__ over a copy.
class Seq:
    def __len__(self):
        return 3
    def __getitem__(self, i):
        if i >= 3:
            raise IndexError(i)
        return i * 10
print(list(reversed(Seq())))
class NoLen:
    def __getitem__(self, i):
        return i
try:
    reversed(NoLen())
except TypeError as e:
    print('TypeError', e)
try:
    bytes('a', 'utf-8', 'strict', 4)
except TypeError as e:
    print('TypeError', e)
print(bytes('ab', 'utf-8', 'strict'))
d = {'a': 1}
try:
    print("%(a)s %s" % d)
except TypeError as e:
    print('TypeError', e)
try:
    print("%s %(a)s" % d)
except TypeError as e:
    print('TypeError', e)
print((1024).to_bytes(2, 'big'), (1024).to_bytes(4, 'little'), (-1).to_bytes(2, 'big', signed=True))
print((0).to_bytes(0, 'big'), (255).to_bytes(1, byteorder='little'))
for args in [(256, 1, 'big'), (-1, 2, 'big'), (1, 2, 'middle')]:
    try:
        print(args[0].to_bytes(args[1], args[2]))
    except (OverflowError, ValueError) as e:
        print(type(e).__name__, e)
print(int.from_bytes(b'\x04\x00', 'big'), int.from_bytes(b'\x04\x00', 'little'), int.from_bytes(b'\xff\xff', 'big', signed=True))
print(int.from_bytes([1, 2, 3], byteorder='big'), int.from_bytes(b'', 'little'), int.from_bytes(b'\x80' * 12, 'big', signed=True))
print((2**70).to_bytes(9, 'big'), int.from_bytes((2**70).to_bytes(9, 'little'), 'little') == 2**70)
try:
    int.from_bytes(b'\x01', 'sideways')
except ValueError as e:
    print('ValueError', e)
order = []
class Desc:
    def __set_name__(self, owner, name):
        order.append(name)
        if name == 'a':
            setattr(owner, 'late', Desc())
class K:
    a = Desc()
    b = Desc()
print(order, hasattr(K, 'late'))
