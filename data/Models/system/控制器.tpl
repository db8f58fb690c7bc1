; ¿ØÖÆÆ÷
901#PID¿ØÖÆÆ÷#icons/PIDCtrl.png
