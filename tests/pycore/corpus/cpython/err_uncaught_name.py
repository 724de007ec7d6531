print("first line kept")
def helper():
    return undefined_name + 1
def main():
    helper()
main()
