print("pkg init must not run")
