1
File: a.ret
Date: 3/5/1
Time: 1:00:00 PM 
2.00
2
Savings
House
10.00
20.00
30.00 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19
Done
899
