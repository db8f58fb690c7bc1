; 过程数据的输入与输出
701#数据源#icons/PlugInPort.png
801#控制输出点#icons/PlugOutPort.png
802#PID控制输出点#icons/PlugOutPortToDCS.png
