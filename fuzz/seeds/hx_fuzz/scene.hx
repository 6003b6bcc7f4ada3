# Orvix sample scene: a torso with its kidneys, a tumour and the aorta.
# Each load line names a surface file in the folder of this list.

[ load $SCENEFOLDER/patient_skin.surf ] show skin
[ load $SCENEFOLDER/left_kidney.surf ] show left
[ load $SCENEFOLDER/right_kidney.surf ] show right
[ load $SCENEFOLDER/kidney_opukhol.surf ] show tumour
[ load $SCENEFOLDER/aorta_krov.surf ] show vessel
