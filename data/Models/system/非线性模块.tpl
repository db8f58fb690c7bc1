; 非线性特性
1201#失灵区滞环继电器#icons/FailLagRingRelay.png
1202#失灵区继电器#icons/FailRelay.png
1203#失灵区#icons/Fail.png
1204#齿轮间隙#icons/GearGap.png
1205#变增益#icons/KVariable.png
1206#滞环继电器#icons/LagRingRelay.png
1207#限幅#icons/LimitAmplitude.png
1208#继电器#icons/Relay.png
