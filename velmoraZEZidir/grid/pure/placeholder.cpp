// (the grid's pure functions are added beside this file)
