; 三个输入的运算
1001#绝对值#icons/ABS.png
1002#除法#icons/Division.png
1003#指数#icons/Exp.png
1004#乘法#icons/Multiply.png
1005#取反#icons/Reverser.png
1006#开方#icons/Sqrt.png
1007#比例求和#icons/SumProp.png
1008#开关#icons/Switch.png
