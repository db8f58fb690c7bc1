; 有记忆的线性环节
1101#超前滞后#icons/1OrderAdvLag.png
1102#纯滞后#icons/PureLag.png
1103#一阶惯性#icons/1OrderLag.png
1104#积分#icons/Integration.png
1105#比例积分#icons/PropInte.png
