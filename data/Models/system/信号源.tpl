; 不需输入的信号
702#随机信号#icons/Random.png
703#时间函数#icons/UtFunction.png
