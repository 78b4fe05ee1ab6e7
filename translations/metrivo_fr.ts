<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name>Glob</name>
    <message>
        <source>Glob.L_Gen_Lang</source>
        <extracomment>English</extracomment>
        <translation>French</translation>
    </message>
    <message>
        <source>Glob.L_Gen_help</source>
        <extracomment>Help</extracomment>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Glob.L_Gen_About_txt</source>
        <extracomment>Metrivo {version}

A music calculator with a metronome, and a direct to disk calculator: the duration of any note or piece at any tempo, and the disk space or recording time of a multitrack recording.

Made for musicians and sound engineers by Corvanta.

© Corvanta</extracomment>
        <translation>Metrivo {version}

Une calculatrice musicale avec métronome, et une calculatrice d’enregistrement sur disque : la durée de toute note ou de tout morceau à n’importe quel tempo, et l’espace disque ou la durée d’un enregistrement multipiste.

Conçu par Corvanta pour les musiciens et les ingénieurs du son.

© Corvanta</translation>
    </message>
    <message>
        <source>Glob.L_Gen_Link</source>
        <extracomment>Visit the
Corvanta
web site</extracomment>
        <translation>Visitez le site
web de
Corvanta</translation>
    </message>
    <message>
        <source>Glob.L_Gen_and</source>
        <extracomment>and</extracomment>
        <translation>et</translation>
    </message>
    <message>
        <source>Glob.L_Gen_ie</source>
        <extracomment>i.e.</extracomment>
        <translation>soit</translation>
    </message>
    <message>
        <source>Glob.L_Gen_or</source>
        <extracomment>or</extracomment>
        <translation>ou</translation>
    </message>
    <message>
        <source>Glob.L_Gen_theF</source>
        <extracomment>the</extracomment>
        <translation>la</translation>
    </message>
    <message>
        <source>Glob.L_Gen_millisecond</source>
        <extracomment>millisecond</extracomment>
        <translation>milliseconde</translation>
    </message>
    <message>
        <source>Glob.L_Gen_second</source>
        <extracomment>second</extracomment>
        <translation>seconde</translation>
    </message>
    <message>
        <source>Glob.L_Gen_minute</source>
        <extracomment>minute</extracomment>
        <translation>minute</translation>
    </message>
    <message>
        <source>Glob.L_Gen_hour</source>
        <extracomment>hour</extracomment>
        <translation>heure</translation>
    </message>
    <message>
        <source>Glob.L_Gen_day</source>
        <extracomment>day</extracomment>
        <translation>jour</translation>
    </message>
    <message>
        <source>Glob.L_Gen_week</source>
        <extracomment>week</extracomment>
        <translation>semaine</translation>
    </message>
    <message>
        <source>Glob.L_MC_Title</source>
        <extracomment>Music Calculator</extracomment>
        <translation>Calculatrice musicale</translation>
    </message>
    <message>
        <source>Glob.L_MC_help_txt</source>
        <extracomment>Both musicians and sound engineers can find a use for this little calculator. It is really two calculators that share the same tempo section: the first gives the duration of any note value in milliseconds and in seconds, which comes in handy for setting delay times and reverb tails in time with a song; the second gives the total duration of a piece from its number of measures, its time signature and its tempo.
There is no button to press: every result is updated automatically as soon as you change a value in any field.

In the top left part, choose the note whose duration you want, from the double whole note down to the hundred and twenty-eighth note, then add a dot or a tuplet if you need one. The selected note is highlighted. The "dot" button switches the dot on and off: while its icon is lit, the chosen note is dotted and lasts half as long again. Tuplets are explained further down.

In the top right part, set the tempo either by choosing its Italian name in the list, from Larghissimo to Prestissimo, or by typing the number of beats per minute straight into the tempo field. Each marking puts a typical tempo for its range into the field; as soon as you type a tempo yourself, the list shows "Manual BPM".

The metronome plays at the tempo shown. Set its volume with the "Vol" slider and its place in the stereo field with the "Pan" slider; both take effect from the next start of the metronome, and moving "Vol" stops it. A double-click on either label puts its slider back to the default. Start or stop the metronome by clicking its icon or by pressing the space bar: the icon turns gold while it plays and its pendulum swings on every beat. The clicks are silent for the first 1.5 seconds of each run. A double-click on the icon stops the swinging, or starts it again.
Choose among fifteen click sounds in the Options/Metronome Sound… menu. The first beat of each bar is accented; click the "A" button to switch the accent off, and again to switch it back on. The downbeat follows the numerator of the time signature: in 12/8 it falls every 12 notes, in 3/4 every three.

The tempo is counted in quarter notes by default. To count it in eighth notes or in half notes, click the matching tempo-unit button: the denominator of the time signature follows (8, 4 or 2), so that the measures always agree with the beat. With the eighth note as the unit, for example, a quarter note at 120 lasts one second.

To find the duration of a piece, type its number of measures. The total is given in milliseconds below one second and in whole seconds from one second on, then broken down into hours, minutes, seconds and milliseconds. The calculation assumes a single tempo and a single time signature from start to finish: if the piece changes tempo or metre, work out each section on its own and add the results.

The time signature sets the length of each measure: in 4/4 at 60 beats per minute a measure lasts 4 seconds, in 3/4 it lasts three seconds. The upper figure is the number of beats in a measure, the lower one the note value of each beat.

To the right of the time signature, the tuplet list turns the chosen note into a duplet, triplet, quadruplet, quintuplet, sextuplet or septuplet; a triplet, for example, plays three notes in the time of two. A tuplet only counts while the switch next to the list reads "On"; click the switch to go from "Off" to "On" and back. The chosen tuplet is kept while the switch is off.

The summary at the bottom of the window puts all the results into words, the tempo, the duration of the chosen note and that of the whole piece, and is updated in real time as you type or click.

Click the "?" button, or choose the calculator help in the Help menu, to show this help at any time. You can keep it open while you work and scroll it with the mouse wheel or the arrow keys.

To work out recording times and disk space, click the "Show DTD Calc" button at the bottom right, or choose the direct to disk calculator in the Options menu. Open help windows close when you switch.

The calculator speaks French on a French operating system, and English on any other. Numbers are written with a decimal point in English and a decimal comma in French.</extracomment>
        <translation>Musiciens comme ingénieurs du son trouveront une utilité à cette petite calculatrice. Elle réunit en fait deux calculatrices qui partagent la même section tempo : la première donne la durée de n’importe quelle valeur de note en millisecondes et en secondes, bien pratique pour caler délais et réverbérations sur le tempo d’un morceau ; la seconde donne la durée totale d’un morceau d’après son nombre de mesures, son chiffrage et son tempo.
Aucun bouton à presser : chaque résultat se met à jour dès que vous modifiez une valeur, dans n’importe quel champ.

En haut à gauche, choisissez la note dont vous voulez la durée, de la carrée à la quintuple croche, puis ajoutez-lui un point ou un nolet si besoin. La note choisie est mise en évidence. Le bouton « point » ajoute ou retire le point : tant que son icône est allumée, la note est pointée et dure moitié plus longtemps. Les nolets sont présentés plus bas.

En haut à droite, réglez le tempo soit en choisissant son nom italien dans la liste, de Larghissimo à Prestissimo, soit en tapant directement le nombre de pulsations par minute dans le champ du tempo. Chaque indication y inscrit un tempo typique de sa plage ; dès que vous tapez vous-même un tempo, la liste affiche « BPM manuel ».

Le métronome joue au tempo affiché. Réglez son volume avec le curseur « Vol » et sa position stéréo avec le curseur « Pan » ; l’un et l’autre s’appliquent au prochain démarrage du métronome, et bouger « Vol » l’arrête. Un double-clic sur l’une de ces étiquettes remet son curseur à la valeur par défaut. Démarrez ou arrêtez le métronome en cliquant sur son icône ou en appuyant sur la barre d’espace : l’icône devient dorée pendant qu’il joue et son balancier oscille à chaque temps. Les clics restent muets pendant la première seconde et demie de chaque lancement. Un double-clic sur l’icône arrête l’oscillation, ou la relance.
Quinze sons de clic sont proposés dans le menu « Options/Son du métronome… ». Le premier temps de chaque mesure est accentué ; cliquez sur le bouton « A » pour couper l’accent, puis de nouveau pour le rétablir. Le temps fort suit le numérateur du chiffrage : en 12/8 il revient toutes les 12 notes, en 3/4 tous les trois temps.

Par défaut, le tempo se compte en noires. Pour le compter en croches ou en blanches, cliquez sur le bouton d’unité de tempo correspondant : le dénominateur du chiffrage suit (8, 4 ou 2), si bien que les mesures s’accordent toujours avec la pulsation. Avec la croche pour unité, par exemple, une noire à 120 dure une seconde.

Pour connaître la durée d’un morceau, tapez son nombre de mesures. Le total est donné en millisecondes sous une seconde et en secondes entières à partir d’une seconde, puis décomposé en heures, minutes, secondes et millisecondes. Le calcul suppose un seul tempo et un seul chiffrage du début à la fin : si le morceau change de tempo ou de mesure, calculez chaque section à part et additionnez les résultats.

Le chiffrage fixe la longueur de chaque mesure : en 4/4 à 60 pulsations par minute, une mesure dure 4 secondes, en 3/4 elle dure trois secondes. Le chiffre du haut donne le nombre de temps par mesure, celui du bas la valeur de chaque temps.

À droite du chiffrage, la liste des nolets transforme la note choisie en duolet, triolet, quartolet, quintolet, sextolet ou septolet ; un triolet, par exemple, joue trois notes dans le temps de deux. Un nolet ne compte que si l’interrupteur voisin affiche « Oui » ; cliquez dessus pour passer de « Non » à « Oui » et inversement. Le nolet choisi est conservé pendant que l’interrupteur est sur « Off ».

Le résumé en bas de la fenêtre formule tous les résultats en phrases, le tempo, la durée de la note choisie et celle du morceau entier, et se met à jour en temps réel à chaque frappe ou clic.

Cliquez sur le bouton « ? », ou choisissez l’aide de la calculatrice dans le menu Aide, pour afficher cette aide à tout moment. Vous pouvez la garder ouverte pendant que vous travaillez et la faire défiler avec la molette ou les flèches du clavier.

Pour calculer des durées d’enregistrement et de l’espace disque, cliquez sur le bouton « Autre calculatrice » en bas à droite, ou choisissez « Enregistrement sur disque » dans le menu Options. Changer de calculatrice ferme les fenêtres d’aide ouvertes.

La calculatrice s’affiche en français sur un système d’exploitation français, et en anglais sur tous les autres. Décimales : virgule en français, point en anglais.</translation>
    </message>
    <message>
        <source>Glob.L_MC_ShowDTD</source>
        <extracomment>Show DTD Calc</extracomment>
        <translation>Autre calculatrice</translation>
    </message>
    <message>
        <source>Glob.L_MC_NbMeas</source>
        <extracomment>Number of measures</extracomment>
        <translation>Nombre de mesures</translation>
    </message>
    <message>
        <source>Glob.L_MC_tsig</source>
        <extracomment>Time signature</extracomment>
        <translation>Chiffrage</translation>
    </message>
    <message>
        <source>Glob.L_MC_AtTempoOf</source>
        <extracomment>At a tempo of</extracomment>
        <translation>Au tempo de</translation>
    </message>
    <message>
        <source>Glob.L_MC_lasts</source>
        <extracomment>lasts</extracomment>
        <translation>dure</translation>
    </message>
    <message>
        <source>Glob.L_MC_toThe</source>
        <extracomment>to the</extracomment>
        <translation>à la</translation>
    </message>
    <message>
        <source>Glob.L_MC_nt_dw</source>
        <extracomment>double whole note</extracomment>
        <translation>carrée</translation>
    </message>
    <message>
        <source>Glob.L_MC_nt_w</source>
        <extracomment>whole note</extracomment>
        <translation>ronde</translation>
    </message>
    <message>
        <source>Glob.L_MC_nt_h</source>
        <extracomment>half note</extracomment>
        <translation>blanche</translation>
    </message>
    <message>
        <source>Glob.L_MC_nt_q</source>
        <extracomment>quarter note</extracomment>
        <translation>noire</translation>
    </message>
    <message>
        <source>Glob.L_MC_nt_e</source>
        <extracomment>eighth note</extracomment>
        <translation>croche</translation>
    </message>
    <message>
        <source>Glob.L_MC_nt_s</source>
        <extracomment>sixteenth note</extracomment>
        <translation>double croche</translation>
    </message>
    <message>
        <source>Glob.L_MC_nt_ts</source>
        <extracomment>thirtysecond note</extracomment>
        <translation>triple croche</translation>
    </message>
    <message>
        <source>Glob.L_MC_nt_sf</source>
        <extracomment>sixty-fourth note</extracomment>
        <translation>quadruple croche</translation>
    </message>
    <message>
        <source>Glob.L_MC_nt_hte</source>
        <extracomment>hundred and twenty-eighth note</extracomment>
        <translation>quintuple croche</translation>
    </message>
    <message>
        <source>Glob.L_MC_nt_dot</source>
        <extracomment>dotted </extracomment>
        <translation> pointée</translation>
    </message>
    <message>
        <source>Glob.L_MC_tup_2</source>
        <extracomment>duplet : 2:3</extracomment>
        <translation>duolet : 2:3</translation>
    </message>
    <message>
        <source>Glob.L_MC_tup_3</source>
        <extracomment>triplet : 3:2</extracomment>
        <translation>triolet : 3:2</translation>
    </message>
    <message>
        <source>Glob.L_MC_tup_4</source>
        <extracomment>quadruplet : 4:3</extracomment>
        <translation>quartolet : 4:3</translation>
    </message>
    <message>
        <source>Glob.L_MC_tup_5B</source>
        <extracomment>quintuplet (binary) : 5:4</extracomment>
        <translation>quintolet (binaire) : 5:4</translation>
    </message>
    <message>
        <source>Glob.L_MC_tup_5T</source>
        <extracomment>quintuplet (ternary) : 5:6</extracomment>
        <translation>quintolet (ternaire) : 5:6</translation>
    </message>
    <message>
        <source>Glob.L_MC_tup_6</source>
        <extracomment>sextuplet : 6:4</extracomment>
        <translation>sextolet : 6:4</translation>
    </message>
    <message>
        <source>Glob.L_MC_tup_7B</source>
        <extracomment>septuplets (binary) : 7:8</extracomment>
        <translation>septolet (binaire) : 7:8</translation>
    </message>
    <message>
        <source>Glob.L_MC_tup_7T</source>
        <extracomment>septuplets (ternary) : 7:6</extracomment>
        <translation>septolet (ternaire) : 7:6</translation>
    </message>
    <message>
        <source>Glob.L_MC_tup_Pop</source>
        <extracomment>duplet : 2:3
triplet : 3:2
quadruplet : 4:3
quintuplet (binary) : 5:4
quintuplet (ternary) : 5:6
sextuplet : 6:4
septuplets (binary) : 7:8
septuplets (ternary) : 7:6</extracomment>
        <translation>duolet : 2:3
triolet : 3:2
quartolet : 4:3
quintolet (binaire) : 5:4
quintolet (ternaire) : 5:6
sextolet : 6:4
septolet (binaire) : 7:8
septolet (ternaire) : 7:6</translation>
    </message>
    <message>
        <source>Glob.L_DTD_Title</source>
        <extracomment>Direct to disk calculator</extracomment>
        <translation>Enregistrement sur disque</translation>
    </message>
    <message>
        <source>Glob.L_DTD_help_txt</source>
        <extracomment>Anyone working with "Direct to Disk" systems knows the hassle of working out recording time available on a given disk, at various sample rates, bit depths and numbers of tracks. This calculator does the sums for you, whether you are planning a long live recording or checking that a multitrack session will fit on a drive: it tells you how much disk space a recording will take, or how long you can record on the space you have, together with the transfer rate your disk must sustain.

Decide which quantity is fixed, the recording time or the disk space, by clicking the grey arrow next to it: the arrow turns green, the page goes back to its starting values, and the other quantity is calculated from it, so it cannot be typed into; clicking it just reminds you of this. The results are updated as you type, and also when you leave a field or press Tab, Return or Enter.

Choose the recording quality with the bit depth and sample rate selectors; beside the bit depth you can read how many bytes each sample occupies. Most sound interfaces record at 24 bits and 48 kHz; professional ones go up to 192 kHz, and a few reach 32 bits and 384 kHz. The calculator starts at 24 bits and 44.1 kHz; doubling the sample rate doubles the space a recording needs.

By default the recording time is fixed. Enter how long you wish to record for, in seconds, minutes, hours, days or weeks, and the number of tracks: 2 for a stereo recording, 6 for 5.1 surround, 16 for a small group, for example. Count one track for each mono channel recorded at the same time. The calculator then tells you how much disk space you will need.
To find out how long you can record on a given disk instead, click the arrow next to the disk space to fix it, then enter the space you have and choose its unit, from KB to PB.

The results appear as full sentences at the bottom of the window, and the transfer rate, in megabits per second, under the number of tracks. All storage units are decimal, as drive makers count them: 1 GB is 1,000 MB.
The transfer rate is the speed at which your disk must be able to write the incoming audio. It counts the bytes each sample occupies on the disk: 10-bit audio is stored in 2 bytes a sample, so it moves as much data as 16-bit audio. A modern solid-state drive copes easily with many tracks at high sample rates, while a mechanical hard disk may struggle once the rate climbs: if it comes close to what your drive can sustain, record fewer tracks at once or choose a faster drive.

The calculator speaks French on a French operating system, and English on any other. Numbers are written with a decimal point in English and a decimal comma in French.

Click the "?" button, or choose the calculator help in the Help menu, to show this help at any time. You can keep it open while you work and scroll it with the mouse wheel or the arrow keys.

To go back to the music calculator, click the "Show Music Calc" button at the bottom right, or choose it in the Options menu.</extracomment>
        <translation>Quiconque enregistre directement sur disque connaît la corvée du calcul de la durée d’enregistrement disponible sur un disque donné, selon la fréquence d’échantillonnage, la résolution et le nombre de pistes. Cette calculatrice fait le calcul pour vous, que vous prépariez un long enregistrement en public ou vérifiiez qu’une session multipiste tiendra sur un disque : elle indique l’espace disque qu’occupera un enregistrement, ou la durée que vous pouvez enregistrer sur l’espace dont vous disposez, ainsi que le débit que votre disque doit soutenir.

Choisissez la grandeur fixe, durée d’enregistrement ou espace disque, en cliquant sur la flèche grise qui lui correspond : la flèche devient verte, la page revient à ses valeurs de départ et l’autre grandeur est calculée à partir d’elle ; on ne peut donc pas la saisir, et un clic dessus vous le rappelle. Les résultats se mettent à jour pendant la frappe, ou quand vous quittez un champ ou appuyez sur Tab, Retour ou Entrée.

Choisissez la qualité d’enregistrement avec les sélecteurs de résolution et de fréquence d’échantillonnage ; à côté de la résolution s’affiche le nombre d’octets occupés par chaque échantillon. La plupart des interfaces audio enregistrent en 24 bits et 48 kHz ; les modèles professionnels montent jusqu’à 192 kHz, et quelques-uns atteignent 32 bits et 384 kHz. La calculatrice démarre en 24 bits et 44,1 kHz ; doubler la fréquence double l’espace nécessaire.

Par défaut, la durée d’enregistrement est fixe. Indiquez combien de temps vous souhaitez enregistrer, en secondes, minutes, heures, jours ou semaines, et le nombre de pistes : 2 pour de la stéréo, 6 pour du surround 5.1, 16 pour un petit groupe, par exemple. Comptez une piste par canal mono enregistré en même temps. La calculatrice indique alors l’espace disque nécessaire.
Pour savoir plutôt combien de temps tient sur un disque donné, cliquez sur la flèche de l’espace disque pour le fixer, puis saisissez l’espace disponible et choisissez son unité, de KB à PB.

Les résultats s’affichent en phrases complètes en bas de la fenêtre, et le débit, en mégabits par seconde, sous le nombre de pistes. Toutes les unités de stockage sont décimales, comme chez les fabricants de disques : 1 GB vaut 1 000 MB.
Le débit est la vitesse à laquelle votre disque doit pouvoir écrire l’audio entrant. Il compte les octets qu’occupe chaque échantillon sur le disque : l’audio 10 bits est stocké sur 2 octets par échantillon et déplace donc autant de données que l’audio 16 bits. Un SSD récent suit sans peine de nombreuses pistes à haute fréquence, alors qu’un disque dur mécanique peut peiner quand le débit grimpe : s’il approche de ce que votre disque peut soutenir, enregistrez moins de pistes à la fois ou choisissez un disque plus rapide.

La calculatrice s’affiche en français sur un système d’exploitation français, et en anglais sur tous les autres. Décimales : virgule en français, point en anglais.

Cliquez sur le bouton « ? », ou choisissez l’aide de la calculatrice dans le menu Aide, pour afficher cette aide à tout moment. Vous pouvez la garder ouverte pendant que vous travaillez et la faire défiler avec la molette ou les flèches du clavier.

Pour revenir à la calculatrice musicale, cliquez sur le bouton « Autre calculatrice » en bas à droite, ou choisissez-la dans le menu Options.</translation>
    </message>
    <message>
        <source>Glob.L_DTD_RecTme</source>
        <extracomment>Recording time</extracomment>
        <translation>Durée d’enregistrement</translation>
    </message>
    <message>
        <source>Glob.L_DTD_RecTme_txt</source>
        <extracomment>Set how long you wish to record for…</extracomment>
        <translation>Indiquez la durée d’enregistrement…</translation>
    </message>
    <message>
        <source>Glob.L_DTD_dskSpc</source>
        <extracomment>Disk space</extracomment>
        <translation>Espace disque</translation>
    </message>
    <message>
        <source>Glob.L_DTD_dskSpc_txt</source>
        <extracomment>Set how much disk space you have…</extracomment>
        <translation>Indiquez l’espace disque disponible…</translation>
    </message>
    <message>
        <source>Glob.L_DTD_NbTrks</source>
        <extracomment>No. of tracks</extracomment>
        <translation>Nb de pistes</translation>
    </message>
    <message>
        <source>Glob.L_DTD_NbTrx_txt</source>
        <extracomment>Set the number of tracks to record here…</extracomment>
        <translation>Indiquez le nombre de pistes ici…</translation>
    </message>
    <message>
        <source>Glob.L_DTD_RecQual</source>
        <extracomment>Set your recording quality here…</extracomment>
        <translation>Réglez la qualité d’enregistrement ici…</translation>
    </message>
    <message>
        <source>Glob.L_DTD_bd</source>
        <extracomment>Bit depth</extracomment>
        <translation>Résolution</translation>
    </message>
    <message>
        <source>Glob.L_DTD_SampRte</source>
        <extracomment>Sample rate (Hz)</extracomment>
        <translation>Fréquence (Hz)</translation>
    </message>
    <message>
        <source>Glob.L_DTD_bytxt</source>
        <extracomment>occupies 3 bytes</extracomment>
        <translation>occupe 3 octets</translation>
    </message>
    <message>
        <source>Glob.L_DTD_TrRtxt</source>
        <extracomment>Transfer rate 1.06 Mbit/s</extracomment>
        <translation>Débit 1,06 Mbit/s</translation>
    </message>
    <message>
        <source>Glob.L_DTD_TU_Pop</source>
        <extracomment>sec(s)
min(s)
hr(s)
day(s)
week(s)</extracomment>
        <translation>seconde(s)
minute(s)
heure(s)
jour(s)
semaine(s)</translation>
    </message>
    <message>
        <source>Glob.L_DTD_occ</source>
        <extracomment>occupies</extracomment>
        <translation>occupe</translation>
    </message>
    <message>
        <source>Glob.L_DTD_byte</source>
        <extracomment>byte</extracomment>
        <translation>octet</translation>
    </message>
    <message>
        <source>Glob.L_DTD_MB</source>
        <extracomment>MB</extracomment>
        <translation>Mo</translation>
    </message>
    <message>
        <source>Glob.L_DTD_GB</source>
        <extracomment>GB</extracomment>
        <translation>Go</translation>
    </message>
    <message>
        <source>Glob.L_DTD_TransRate</source>
        <extracomment>Transfer rate</extracomment>
        <translation>Débit</translation>
    </message>
    <message>
        <source>Glob.L_DTD_bits</source>
        <extracomment>bits</extracomment>
        <translation>bits</translation>
    </message>
    <message>
        <source>Glob.L_DTD_SSFixed_txt</source>
        <extracomment>When the storage space is fixed at </extracomment>
        <translation>Si l’espace de stockage est fixé à </translation>
    </message>
    <message>
        <source>Glob.L_DTD_RTFixed_txt</source>
        <extracomment>When the recording time is fixed at </extracomment>
        <translation>Si la durée d’enregistrement est fixée à </translation>
    </message>
    <message>
        <source>Glob.L_DTD_ReNbTrx_txt</source>
        <extracomment> and you are recording </extracomment>
        <translation> et que vous enregistrez </translation>
    </message>
    <message>
        <source>Glob.L_DTD_Trks</source>
        <extracomment> track</extracomment>
        <translation> piste</translation>
    </message>
    <message>
        <source>Glob.L_DTD_RecQual_txt</source>
        <extracomment> at a quality of </extracomment>
        <translation> avec une qualité de </translation>
    </message>
    <message>
        <source>Glob.L_DTD_TrkCnt</source>
        <extracomment>, you will be able to record </extracomment>
        <translation>, vous pourrez enregistrer </translation>
    </message>
    <message>
        <source>Glob.L_DTD_for</source>
        <extracomment> for </extracomment>
        <translation> pendant </translation>
    </message>
    <message>
        <source>Glob.L_DTD_needs_txt</source>
        <extracomment>, you will need </extracomment>
        <translation>, il vous faudra </translation>
    </message>
    <message>
        <source>Glob.L_DTD_space_txt</source>
        <extracomment> of space on your storage drive.</extracomment>
        <translation> d’espace sur votre disque de stockage.</translation>
    </message>
    <message>
        <source>Glob.L_DTD_tr_txt</source>
        <extracomment>Your storage disk will need to be capable of transferring at least </extracomment>
        <translation>Votre disque de stockage devra pouvoir transférer au moins </translation>
    </message>
    <message>
        <source>Glob.L_DTD_trUnits_txt</source>
        <extracomment>Mbits of data per second.</extracomment>
        <translation>Mbit de données par seconde.</translation>
    </message>
    <message>
        <source>Glob.LM_FileMenu</source>
        <extracomment>File</extracomment>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Glob.LM_EditMenu</source>
        <extracomment>Edit</extracomment>
        <translation>Édition</translation>
    </message>
    <message>
        <source>Glob.LM_EditCopy</source>
        <extracomment>Copy</extracomment>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Glob.LM_EditPaste</source>
        <extracomment>Paste</extracomment>
        <translation>Coller</translation>
    </message>
    <message>
        <source>Glob.LM_EditSelAll</source>
        <extracomment>Select All</extracomment>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>Glob.LM_Options</source>
        <extracomment>Options</extracomment>
        <translation>Options</translation>
    </message>
    <message>
        <source>Glob.LM_MetSnd</source>
        <extracomment>Metronome Sound…</extracomment>
        <translation>Son du métronome…</translation>
    </message>
    <message>
        <source>Glob.LM_HelpMenu</source>
        <extracomment>Help</extracomment>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Glob.LM_About</source>
        <extracomment>About Metrivo…</extracomment>
        <translation>À propos de Metrivo…</translation>
    </message>
    <message>
        <source>Glob.LM_MC_Help_txt</source>
        <extracomment>Music Calculator help…</extracomment>
        <translation>Aide de la calculatrice musicale…</translation>
    </message>
    <message>
        <source>Glob.LM_DTD_Help_txt</source>
        <extracomment>Direct to Disk Calculator help…</extracomment>
        <translation>Aide de l’enregistrement sur disque…</translation>
    </message>
    <message>
        <source>Glob.LM_MetWood</source>
        <extracomment>Woodblock</extracomment>
        <translation>Wood-block</translation>
    </message>
    <message>
        <source>Glob.LM_MetWood1</source>
        <extracomment>Woodblock 1</extracomment>
        <translation>Wood-block 1</translation>
    </message>
    <message>
        <source>Glob.LM_MetWood2</source>
        <extracomment>Woodblock 2</extracomment>
        <translation>Wood-block 2</translation>
    </message>
    <message>
        <source>Glob.LM_MetWood3</source>
        <extracomment>Woodblock 3</extracomment>
        <translation>Wood-block 3</translation>
    </message>
    <message>
        <source>Glob.LM_MetTrgl</source>
        <extracomment>Triangle</extracomment>
        <translation>Triangle</translation>
    </message>
    <message>
        <source>Glob.LM_MetTrgl1</source>
        <extracomment>Triangle 1</extracomment>
        <translation>Triangle 1</translation>
    </message>
    <message>
        <source>Glob.LM_MetTrgl2</source>
        <extracomment>Triangle 2</extracomment>
        <translation>Triangle 2</translation>
    </message>
    <message>
        <source>Glob.LM_MetTamb</source>
        <extracomment>Tambourine</extracomment>
        <translation>Tambourin</translation>
    </message>
    <message>
        <source>Glob.LM_MetTamb1</source>
        <extracomment>Tambourine 1</extracomment>
        <translation>Tambourin 1</translation>
    </message>
    <message>
        <source>Glob.LM_MetTamb2</source>
        <extracomment>Tambourine 2</extracomment>
        <translation>Tambourin 2</translation>
    </message>
    <message>
        <source>Glob.LM_MetBell</source>
        <extracomment>Bell</extracomment>
        <translation>Cloche</translation>
    </message>
    <message>
        <source>Glob.LM_MetBell1</source>
        <extracomment>Bell 1</extracomment>
        <translation>Cloche 1</translation>
    </message>
    <message>
        <source>Glob.LM_MetBell2</source>
        <extracomment>Bell 2</extracomment>
        <translation>Cloche 2</translation>
    </message>
    <message>
        <source>Glob.LM_MetBell3</source>
        <extracomment>Bell 3</extracomment>
        <translation>Cloche 3</translation>
    </message>
    <message>
        <source>Glob.LM_MetBell4</source>
        <extracomment>Bell 4</extracomment>
        <translation>Cloche 4</translation>
    </message>
    <message>
        <source>Glob.LM_MetBell5</source>
        <extracomment>Bell 5</extracomment>
        <translation>Cloche 5</translation>
    </message>
    <message>
        <source>Glob.LM_MetDrum</source>
        <extracomment>Drum</extracomment>
        <translation>Batterie</translation>
    </message>
    <message>
        <source>Glob.LM_MetSnare</source>
        <extracomment>Snare</extracomment>
        <translation>Caisse claire</translation>
    </message>
    <message>
        <source>Glob.LM_MetSticks</source>
        <extracomment>Sticks</extracomment>
        <translation>Baguettes</translation>
    </message>
    <message>
        <source>Glob.LM_MetKick1</source>
        <extracomment>Kick 1</extracomment>
        <translation>Grosse caisse 1</translation>
    </message>
    <message>
        <source>Glob.LM_MetKick2</source>
        <extracomment>Kick 2</extracomment>
        <translation>Grosse caisse 2</translation>
    </message>
    <message>
        <source>Glob.LM_MetMisc</source>
        <extracomment>Misc</extracomment>
        <translation>Divers</translation>
    </message>
    <message>
        <source>Glob.LM_MetKnock</source>
        <extracomment>Knock</extracomment>
        <translation>Frappe</translation>
    </message>
    <message>
        <source>Glob.LM_MetSlap</source>
        <extracomment>Slap</extracomment>
        <translation>Claque</translation>
    </message>
    <message>
        <source>Glob.LM_MetClap</source>
        <extracomment>Clap</extracomment>
        <translation>Clap</translation>
    </message>
    <message>
        <source>Glob.L_MC_noteUndef</source>
        <extracomment>has no defined duration at this tempo</extracomment>
        <translation>n’a pas de durée définie à ce tempo</translation>
    </message>
    <message>
        <source>Glob.L_MC_measUndef1</source>
        <extracomment>time has no defined duration</extracomment>
        <translation>n’a pas de durée définie</translation>
    </message>
    <message>
        <source>Glob.L_MC_measUndefN</source>
        <extracomment>time have no defined duration</extracomment>
        <translation>n’ont pas de durée définie</translation>
    </message>
    <message>
        <source>Glob.L_MC_noTempo</source>
        <extracomment>No duration can be given: the tempo must be at least 1 BPM.</extracomment>
        <translation>Aucune durée ne peut être donnée : le tempo doit être d’au moins 1 BPM.</translation>
    </message>
    <message>
        <source>Glob.L_MC_noDenom</source>
        <extracomment>No duration can be given: the time-signature denominator must be at least 1.</extracomment>
        <translation>Aucune durée ne peut être donnée : le dénominateur de la mesure doit être d’au moins 1.</translation>
    </message>
    <message>
        <source>Glob.L_MC_tupWhen</source>
        <extracomment> … when in a %1 in the time of %2%3 </extracomment>
        <translation>… dans un%3 de %1 notes dans le temps de %2 </translation>
    </message>
    <message>
        <source>Glob.L_MC_millisecs</source>
        <extracomment> milliseconds</extracomment>
        <translation> millisecondes</translation>
    </message>
    <message>
        <source>Glob.L_MC_second1</source>
        <extracomment> second</extracomment>
        <translation> seconde</translation>
    </message>
    <message>
        <source>Glob.L_MC_secondN</source>
        <extracomment> seconds</extracomment>
        <translation> secondes</translation>
    </message>
    <message>
        <source>Glob.L_MC_measIn1</source>
        <extracomment>measure in</extracomment>
        <translation>mesure en</translation>
    </message>
    <message>
        <source>Glob.L_MC_measInN</source>
        <extracomment>measures in</extracomment>
        <translation>mesures en</translation>
    </message>
    <message>
        <source>Glob.L_MC_timeLasts1</source>
        <extracomment>time lasts </extracomment>
        <translation>dure </translation>
    </message>
    <message>
        <source>Glob.L_MC_timeLastsN</source>
        <extracomment>time last </extracomment>
        <translation>durent </translation>
    </message>
    <message>
        <source>Glob.L_DTD_unlimited</source>
        <extracomment>an unlimited time</extracomment>
        <translation>une durée illimitée</translation>
    </message>
    <message>
        <source>Glob.LM_StorageDetails</source>
        <extracomment>Storage details…</extracomment>
        <translation>Détails du stockage…</translation>
    </message>
    <message>
        <source>Glob.L_ST_Title</source>
        <extracomment>Storage details</extracomment>
        <translation>Détails du stockage</translation>
    </message>
    <message>
        <source>Glob.L_ST_Quality</source>
        <extracomment>Quality</extracomment>
        <translation>Qualité</translation>
    </message>
    <message>
        <source>Glob.L_ST_QualityValue</source>
        <extracomment>%1 bits / %2 Hz, %3 per sample</extracomment>
        <translation>%1 bits / %2 Hz, %3 par échantillon</translation>
    </message>
    <message>
        <source>Glob.L_ST_Tracks</source>
        <extracomment>Tracks</extracomment>
        <translation>Pistes</translation>
    </message>
    <message>
        <source>Glob.L_ST_Duration</source>
        <extracomment>Recording time</extracomment>
        <translation>Durée d’enregistrement</translation>
    </message>
    <message>
        <source>Glob.L_ST_DiskSpace</source>
        <extracomment>Disk space</extracomment>
        <translation>Espace disque</translation>
    </message>
    <message>
        <source>Glob.L_ST_Fixed</source>
        <extracomment>%1, fixed on the page</extracomment>
        <translation>%1, fixé sur la page</translation>
    </message>
    <message>
        <source>Glob.L_ST_Size</source>
        <extracomment>Audio data</extracomment>
        <translation>Données audio</translation>
    </message>
    <message>
        <source>Glob.L_ST_Rate</source>
        <extracomment>Data rate</extracomment>
        <translation>Débit</translation>
    </message>
    <message>
        <source>Glob.L_ST_Layout</source>
        <extracomment>Channel layout</extracomment>
        <translation>Disposition des canaux</translation>
    </message>
    <message>
        <source>Glob.L_ST_Layouts</source>
        <extracomment>Other
Mono
Stereo
LCR
Quad
5.1
7.1
7.1.4
9.1.6</extracomment>
        <translation>Autre
Mono
Stéréo
LCR
Quadriphonie
5.1
7.1
7.1.4
9.1.6</translation>
    </message>
    <message>
        <source>Glob.L_ST_FileLayout</source>
        <extracomment>Files</extracomment>
        <translation>Fichiers</translation>
    </message>
    <message>
        <source>Glob.L_ST_FileLayouts</source>
        <extracomment>One interleaved file
One mono file per track</extracomment>
        <translation>Un fichier entrelacé
Un fichier mono par piste</translation>
    </message>
    <message>
        <source>Glob.L_ST_FsFormat</source>
        <extracomment>Format on the file systems</extracomment>
        <translation>Format sur les systèmes de fichiers</translation>
    </message>
    <message>
        <source>Glob.L_ST_FormatHead</source>
        <extracomment>Format
Header
Limit per file
One file reaches the limit after
Files if split
Largest file
All files</extracomment>
        <translation>Format
En-tête
Limite par fichier
Un fichier atteint la limite après
Fichiers si découpé
Plus grand fichier
Tous les fichiers</translation>
    </message>
    <message>
        <source>Glob.L_ST_FsHead</source>
        <extracomment>File system
Largest file allowed
One file
Files if split</extracomment>
        <translation>Système de fichiers
Plus grand fichier permis
Un fichier
Fichiers si découpé</translation>
    </message>
    <message>
        <source>Glob.L_ST_Wav2GiB</source>
        <extracomment>WAV, readers limited to 2 GiB</extracomment>
        <translation>WAV, lecteurs limités à 2 Gio</translation>
    </message>
    <message>
        <source>Glob.L_ST_NoLimit</source>
        <extracomment>no practical limit</extracomment>
        <translation>aucune limite pratique</translation>
    </message>
    <message>
        <source>Glob.L_ST_Never</source>
        <extracomment>never</extracomment>
        <translation>jamais</translation>
    </message>
    <message>
        <source>Glob.L_ST_Fits</source>
        <extracomment>fits</extracomment>
        <translation>tient</translation>
    </message>
    <message>
        <source>Glob.L_ST_StopsAfter</source>
        <extracomment>stops after %1</extracomment>
        <translation>s’arrête après %1</translation>
    </message>
    <message>
        <source>Glob.L_ST_NotCompressed</source>
        <extracomment>Compressed formats are not estimated. Sizes: decimal (1 GB = 10⁹ bytes) and binary (1 GiB = 2³⁰ bytes).</extracomment>
        <translation>Les formats compressés ne sont pas estimés. Tailles : décimales (1 Go = 10⁹ octets) et binaires (1 Gio = 2³⁰ octets).</translation>
    </message>
    <message>
        <source>Glob.L_ST_Disk</source>
        <extracomment>Time left on a disk</extracomment>
        <translation>Temps restant sur un disque</translation>
    </message>
    <message>
        <source>Glob.L_ST_Folder</source>
        <extracomment>Folder</extracomment>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>Glob.L_ST_Choose</source>
        <extracomment>Choose…</extracomment>
        <translation>Choisir…</translation>
    </message>
    <message>
        <source>Glob.L_ST_FreeSpace</source>
        <extracomment>%1 free: %2 of recording at these settings.</extracomment>
        <translation>%1 libres : %2 d’enregistrement avec ces réglages.</translation>
    </message>
    <message>
        <source>Glob.L_ST_NoFolder</source>
        <extracomment>Choose a folder or type its path.</extracomment>
        <translation>Choisissez un dossier ou tapez son chemin.</translation>
    </message>
    <message>
        <source>Glob.L_ST_Missing</source>
        <extracomment>This folder does not exist (or was removed).</extracomment>
        <translation>Ce dossier n’existe pas (ou a été supprimé).</translation>
    </message>
    <message>
        <source>Glob.L_ST_Unreadable</source>
        <extracomment>This folder cannot be read.</extracomment>
        <translation>Ce dossier ne peut pas être lu.</translation>
    </message>
    <message>
        <source>Glob.L_ST_NoRecording</source>
        <extracomment>The page describes no recording to measure (no tracks?).</extracomment>
        <translation>La page ne décrit aucun enregistrement à mesurer (aucune piste ?).</translation>
    </message>
    <message>
        <source>Glob.L_ST_TooLarge</source>
        <extracomment>too large to compute</extracomment>
        <translation>trop grand pour être calculé</translation>
    </message>
    <message>
        <source>Glob.L_ST_UnitsDecimal</source>
        <extracomment>B kB MB GB TB PB EB</extracomment>
        <translation>o Ko Mo Go To Po Eo</translation>
    </message>
    <message>
        <source>Glob.L_ST_UnitsBinary</source>
        <extracomment>B KiB MiB GiB TiB PiB EiB</extracomment>
        <translation>o Kio Mio Gio Tio Pio Eio</translation>
    </message>
    <message>
        <source>Glob.L_ST_UnitsTime</source>
        <extracomment>d h min s</extracomment>
        <translation>j h min s</translation>
    </message>
    <message>
        <source>Glob.L_ST_DecimalPoint</source>
        <extracomment>.</extracomment>
        <translation>,</translation>
    </message>
    <message>
        <source>Glob.L_DTD_ShowMC</source>
        <extracomment>Show Music Calc</extracomment>
        <translation>Autre calculatrice</translation>
    </message>
    <message>
        <source>Glob.L_Gen_HelpTitle</source>
        <extracomment>Metrivo Help</extracomment>
        <translation>Aide de Metrivo</translation>
    </message>
    <message>
        <source>Glob.LM_TempoSheet</source>
        <extracomment>Tempo sheet…</extracomment>
        <translation>Tableau des tempos…</translation>
    </message>
    <message>
        <source>Glob.L_TS_Title</source>
        <extracomment>Tempo sheet</extracomment>
        <translation>Tableau des tempos</translation>
    </message>
    <message>
        <source>Glob.L_TS_Tempo</source>
        <extracomment>Tempo (BPM):</extracomment>
        <translation>Tempo (BPM) :</translation>
    </message>
    <message>
        <source>Glob.L_TS_Unit</source>
        <extracomment>Counted in:</extracomment>
        <translation>Compté en :</translation>
    </message>
    <message>
        <source>Glob.L_TS_Rate</source>
        <extracomment>Sample rate:</extracomment>
        <translation>Fréquence d’échantillonnage :</translation>
    </message>
    <message>
        <source>Glob.L_TS_RatePage</source>
        <extracomment>As the direct-to-disk page (%1 Hz)</extracomment>
        <translation>Comme la page Enregistrement sur disque (%1 Hz)</translation>
    </message>
    <message>
        <source>Glob.L_TS_Tuplet</source>
        <extracomment>Tuplet:</extracomment>
        <translation>Nolet :</translation>
    </message>
    <message>
        <source>Glob.L_TS_PreDelay</source>
        <extracomment>Reverb pre-delay:</extracomment>
        <translation>Pré-délai de réverbération :</translation>
    </message>
    <message>
        <source>Glob.L_TS_Straight</source>
        <extracomment>Straight</extracomment>
        <translation>Simple</translation>
    </message>
    <message>
        <source>Glob.L_TS_Dotted</source>
        <extracomment>Dotted</extracomment>
        <translation>Pointée</translation>
    </message>
    <message>
        <source>Glob.L_TS_Triplet</source>
        <extracomment>Triplet</extracomment>
        <translation>Triolet</translation>
    </message>
    <message>
        <source>Glob.L_TS_TupletCol</source>
        <extracomment>Tuplet %1</extracomment>
        <translation>Nolet %1</translation>
    </message>
    <message>
        <source>Glob.L_TS_Samples</source>
        <extracomment>samples</extracomment>
        <translation>échantillons</translation>
    </message>
    <message>
        <source>Glob.L_TS_BarLine</source>
        <extracomment>Beat (%1): %2 ms     Bar (%3): %4 ms = %5 samples</extracomment>
        <translation>Temps (%1) : %2 ms     Mesure (%3) : %4 ms = %5 échantillons</translation>
    </message>
    <message>
        <source>Glob.L_TS_NoBar</source>
        <extracomment>No bar: the time signature of the music page is incomplete.</extracomment>
        <translation>Pas de mesure : la signature rythmique de la page musicale est incomplète.</translation>
    </message>
    <message>
        <source>Glob.L_TS_Reverb</source>
        <extracomment>Reverb: pre-delay and decay</extracomment>
        <translation>Réverbération : pré-délai et déclin</translation>
    </message>
    <message>
        <source>Glob.L_TS_BarRow</source>
        <extracomment>Bar (%1)</extracomment>
        <translation>Mesure (%1)</translation>
    </message>
    <message>
        <source>Glob.L_TS_Length</source>
        <extracomment>Value (ms)</extracomment>
        <translation>Valeur (ms)</translation>
    </message>
    <message>
        <source>Glob.L_TS_PreDelayCol</source>
        <extracomment>Pre-delay (ms)</extracomment>
        <translation>Pré-délai (ms)</translation>
    </message>
    <message>
        <source>Glob.L_TS_Decay</source>
        <extracomment>Decay (ms)</extracomment>
        <translation>Déclin (ms)</translation>
    </message>
    <message>
        <source>Glob.L_TS_TableName</source>
        <extracomment>Note values in milliseconds, hertz and samples</extracomment>
        <translation>Valeurs de notes en millisecondes, hertz et échantillons</translation>
    </message>
    <message>
        <source>Glob.L_TS_Copy</source>
        <extracomment>Copy table</extracomment>
        <translation>Copier le tableau</translation>
    </message>
    <message>
        <source>Glob.L_TS_Save</source>
        <extracomment>Save as CSV…</extracomment>
        <translation>Enregistrer en CSV…</translation>
    </message>
    <message>
        <source>Glob.L_TS_Copied</source>
        <extracomment>Table copied to the clipboard.</extracomment>
        <translation>Tableau copié dans le presse-papiers.</translation>
    </message>
    <message>
        <source>Glob.L_TS_Saved</source>
        <extracomment>Saved: %1</extracomment>
        <translation>Enregistré : %1</translation>
    </message>
    <message>
        <source>Glob.L_TS_SaveFailed</source>
        <extracomment>Could not save %1: %2</extracomment>
        <translation>Impossible d’enregistrer %1 : %2</translation>
    </message>
    <message>
        <source>Glob.L_TS_BadTempo</source>
        <extracomment>Type a tempo from 1 to 1000 BPM (decimals allowed).</extracomment>
        <translation>Tapez un tempo de 1 à 1000 BPM (décimales permises).</translation>
    </message>
    <message>
        <source>Glob.L_TS_CsvFiles</source>
        <extracomment>CSV files (*.csv)</extracomment>
        <translation>Fichiers CSV (*.csv)</translation>
    </message>
    <message>
        <source>Glob.LM_Prefs</source>
        <extracomment>Preferences…</extracomment>
        <translation>Préférences…</translation>
    </message>
    <message>
        <source>Glob.LM_Quit</source>
        <extracomment>&amp;Quit</extracomment>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Glob.LM_SavePDF</source>
        <extracomment>Save/View PDF</extracomment>
        <translation>Enregistrer/Afficher en PDF</translation>
    </message>
    <message>
        <source>Glob.L_Pref_Title</source>
        <extracomment>Metrivo Preferences</extracomment>
        <translation>Préférences de Metrivo</translation>
    </message>
    <message>
        <source>Glob.L_Pref_Output</source>
        <extracomment>Audio output:</extracomment>
        <translation>Sortie audio :</translation>
    </message>
    <message>
        <source>Glob.L_Pref_Auto</source>
        <extracomment>Automatic (the system’s default output)</extracomment>
        <translation>Automatique (la sortie par défaut du système)</translation>
    </message>
    <message>
        <source>Glob.L_Pref_Missing</source>
        <extracomment>%1 (not available now)</extracomment>
        <translation>%1 (indisponible pour l’instant)</translation>
    </message>
    <message>
        <source>Glob.L_Pref_InUse</source>
        <extracomment>In use: %1. A new choice applies at once, after about a second of silence.</extracomment>
        <translation>Utilisée : %1. Un nouveau choix s’applique aussitôt, après environ une seconde de silence.</translation>
    </message>
    <message>
        <source>Glob.L_Pref_Offset</source>
        <extracomment>Visual offset:</extracomment>
        <translation>Décalage visuel :</translation>
    </message>
    <message>
        <source>Glob.L_Pref_OffsetHelp</source>
        <extracomment>The beat counter and the icon change this much later than the click (earlier below 0), for displays that lag.</extracomment>
        <translation>Le compteur de temps et l’icône changent d’autant plus tard que le clic (plus tôt sous 0), pour les écrans en retard.</translation>
    </message>
    <message>
        <source>Glob.L_Pref_Lang</source>
        <extracomment>Interface language:</extracomment>
        <translation>Langue de l’interface :</translation>
    </message>
    <message>
        <source>Glob.L_Pref_LangSystem</source>
        <extracomment>As the system</extracomment>
        <translation>Celle du système</translation>
    </message>
    <message>
        <source>Glob.L_Pref_LangNote</source>
        <extracomment>The language changes at the next start.</extracomment>
        <translation>La langue change au prochain démarrage.</translation>
    </message>
    <message>
        <source>Glob.L_Pref_Defaults</source>
        <extracomment>Restore defaults</extracomment>
        <translation>Rétablir les réglages par défaut</translation>
    </message>
    <message>
        <source>Glob.L_Pref_DefaultsHelp</source>
        <extracomment>Puts both calculators, the metronome and these preferences back as at the first start.</extracomment>
        <translation>Remet les deux calculatrices, le métronome et ces préférences comme au premier démarrage.</translation>
    </message>
    <message>
        <source>Glob.L_Pref_Close</source>
        <extracomment>Close</extracomment>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Glob.L_MC_ManualBPM</source>
        <extracomment>Manual BPM</extracomment>
        <translation>BPM manuel</translation>
    </message>
    <message>
        <source>Glob.L_MC_Off</source>
        <extracomment>Off</extracomment>
        <translation>Non</translation>
    </message>
    <message>
        <source>Glob.L_MC_On</source>
        <extracomment>On</extracomment>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Glob.L_MC_TempoHint</source>
        <extracomment>Type number of beats here</extracomment>
        <translation>Tapez ici le nombre de battements</translation>
    </message>
    <message>
        <source>Glob.L_MC_TempoTip</source>
        <extracomment>tempo_int</extracomment>
        <translation>Tempo en battements par minute</translation>
    </message>
    <message>
        <source>Glob.L_MC_TempoName</source>
        <extracomment>Tempo (BPM)</extracomment>
        <translation>Tempo (BPM)</translation>
    </message>
    <message>
        <source>Glob.L_MC_tip_hte</source>
        <extracomment>128th Note</extracomment>
        <translation>Quintuple croche</translation>
    </message>
    <message>
        <source>Glob.L_MC_tip_sf</source>
        <extracomment>64th Note</extracomment>
        <translation>Quadruple croche</translation>
    </message>
    <message>
        <source>Glob.L_MC_tip_th</source>
        <extracomment>32nd Note</extracomment>
        <translation>Triple croche</translation>
    </message>
    <message>
        <source>Glob.L_MC_tip_sn</source>
        <extracomment>16th Note</extracomment>
        <translation>Double croche</translation>
    </message>
    <message>
        <source>Glob.L_MC_tip_ei</source>
        <extracomment>8th Note</extracomment>
        <translation>Croche</translation>
    </message>
    <message>
        <source>Glob.L_MC_tip_qt</source>
        <extracomment>Quarter Note</extracomment>
        <translation>Noire</translation>
    </message>
    <message>
        <source>Glob.L_MC_tip_hf</source>
        <extracomment>Half Note</extracomment>
        <translation>Blanche</translation>
    </message>
    <message>
        <source>Glob.L_MC_tip_wh</source>
        <extracomment>Whole Note</extracomment>
        <translation>Ronde</translation>
    </message>
    <message>
        <source>Glob.L_MC_tip_dw</source>
        <extracomment>Double Whole Note</extracomment>
        <translation>Carrée</translation>
    </message>
    <message>
        <source>Glob.L_MC_tip_dt</source>
        <extracomment>dot_dbl On/Off</extracomment>
        <translation>Note pointée : oui ou non</translation>
    </message>
    <message>
        <source>Glob.L_MC_DotName</source>
        <extracomment>Dot</extracomment>
        <translation>Point</translation>
    </message>
    <message>
        <source>Glob.L_MC_UnitName</source>
        <extracomment>Tempo unit: %1</extracomment>
        <translation>Unité de tempo : %1</translation>
    </message>
    <message>
        <source>Glob.L_MC_Selected</source>
        <extracomment>Selected</extracomment>
        <translation>Sélectionné</translation>
    </message>
    <message>
        <source>Glob.L_MC_NotSelected</source>
        <extracomment>Not selected</extracomment>
        <translation>Non sélectionné</translation>
    </message>
    <message>
        <source>Glob.L_MC_MarkTip</source>
        <extracomment>Metronome value</extracomment>
        <translation>Indication de tempo</translation>
    </message>
    <message>
        <source>Glob.L_MC_TupTip</source>
        <extracomment>Tuplet type</extracomment>
        <translation>Type de division irrégulière</translation>
    </message>
    <message>
        <source>Glob.L_MC_TupSwitch</source>
        <extracomment>Tuplet switch</extracomment>
        <translation>Division irrégulière</translation>
    </message>
    <message>
        <source>Glob.L_MC_MetTip</source>
        <extracomment>Click to start or stop the metronome
Double-click to start or stop the animation</extracomment>
        <translation>Cliquez pour démarrer ou arrêter le métronome
Double-cliquez pour démarrer ou arrêter l’animation</translation>
    </message>
    <message>
        <source>Glob.L_MC_MetName</source>
        <extracomment>Metronome</extracomment>
        <translation>Métronome</translation>
    </message>
    <message>
        <source>Glob.L_MC_MetRunning</source>
        <extracomment>Running</extracomment>
        <translation>En marche</translation>
    </message>
    <message>
        <source>Glob.L_MC_MetStopped</source>
        <extracomment>Stopped</extracomment>
        <translation>À l’arrêt</translation>
    </message>
    <message>
        <source>Glob.L_MC_VolName</source>
        <extracomment>Vol</extracomment>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Glob.L_MC_PanName</source>
        <extracomment>Pan</extracomment>
        <translation>Panoramique</translation>
    </message>
    <message>
        <source>Glob.L_MC_VolSlider</source>
        <extracomment>Metronome volume</extracomment>
        <translation>Volume du métronome</translation>
    </message>
    <message>
        <source>Glob.L_MC_PanSlider</source>
        <extracomment>Metronome pan</extracomment>
        <translation>Panoramique du métronome</translation>
    </message>
    <message>
        <source>Glob.L_MC_ResetTip</source>
        <extracomment>Double-click to put the slider back to its default</extracomment>
        <translation>Double-cliquez pour remettre le curseur à sa valeur par défaut</translation>
    </message>
    <message>
        <source>Glob.L_MC_Accent</source>
        <extracomment>Accent on the first beat</extracomment>
        <translation>Accent sur le premier temps</translation>
    </message>
    <message>
        <source>Glob.L_MC_TSigNum</source>
        <extracomment>Time signature numerator</extracomment>
        <translation>Numérateur de la mesure</translation>
    </message>
    <message>
        <source>Glob.L_MC_TSigDen</source>
        <extracomment>Time signature denominator</extracomment>
        <translation>Dénominateur de la mesure</translation>
    </message>
    <message>
        <source>Glob.L_MC_Beat</source>
        <extracomment>Beat in the bar</extracomment>
        <translation>Temps dans la mesure</translation>
    </message>
    <message>
        <source>Glob.L_MC_Results</source>
        <extracomment>Results</extracomment>
        <translation>Résultats</translation>
    </message>
    <message>
        <source>Glob.L_DTD_SpaceRefMsg</source>
        <extracomment>You are using available disk space as a reference.

This value will be calculated automatically.</extracomment>
        <translation>Vous utilisez l’espace disque disponible comme référence.

Cette valeur sera calculée automatiquement.</translation>
    </message>
    <message>
        <source>Glob.L_DTD_TimeRefMsg</source>
        <extracomment>You are using recording time as a reference.

This value will be calculated automatically.</extracomment>
        <translation>Vous utilisez la durée d’enregistrement comme référence.

Cette valeur sera calculée automatiquement.</translation>
    </message>
    <message>
        <source>Glob.L_DTD_ArrowRT</source>
        <extracomment>Select fixed recording time</extracomment>
        <translation>Fixer la durée d’enregistrement</translation>
    </message>
    <message>
        <source>Glob.L_DTD_ArrowDS</source>
        <extracomment>Select fixed disk space</extracomment>
        <translation>Fixer l’espace disque</translation>
    </message>
    <message>
        <source>Glob.L_DTD_Fixed</source>
        <extracomment>Fixed</extracomment>
        <translation>Valeur fixée</translation>
    </message>
    <message>
        <source>Glob.L_DTD_Calculated</source>
        <extracomment>Calculated</extracomment>
        <translation>Valeur calculée</translation>
    </message>
    <message>
        <source>Glob.L_DTD_KB</source>
        <extracomment>KB</extracomment>
        <translation>Ko</translation>
    </message>
    <message>
        <source>Glob.L_DTD_TB</source>
        <extracomment>TB</extracomment>
        <translation>To</translation>
    </message>
    <message>
        <source>Glob.L_DTD_PB</source>
        <extracomment>PB</extracomment>
        <translation>Po</translation>
    </message>
    <message>
        <source>Glob.L_DTD_TimeUnit</source>
        <extracomment>Recording time unit</extracomment>
        <translation>Unité de la durée d’enregistrement</translation>
    </message>
    <message>
        <source>Glob.L_DTD_SpaceUnit</source>
        <extracomment>Disk space unit</extracomment>
        <translation>Unité de l’espace disque</translation>
    </message>
    <message>
        <source>Glob.L_Gen_decSep</source>
        <extracomment>.</extracomment>
        <translation>,</translation>
    </message>
    <message>
        <source>Glob.L_Gen_HelpText</source>
        <extracomment>Help text</extracomment>
        <translation>Texte de l’aide</translation>
    </message>
    <message>
        <source>Glob.L_Gen_HelpScroll</source>
        <extracomment>Scroll the help</extracomment>
        <translation>Faire défiler l’aide</translation>
    </message>
    <message>
        <source>Glob.L_Gen_Logo</source>
        <extracomment>Corvanta Logo</extracomment>
        <translation>Logo Corvanta</translation>
    </message>
    <message>
        <source>Glob.L_Gen_LogoDesc</source>
        <extracomment>The maker's logo</extracomment>
        <translation>Le logo du fabricant</translation>
    </message>
    <message>
        <source>Glob.L_Gen_AboutName</source>
        <extracomment>About Metrivo</extracomment>
        <translation>À propos de Metrivo</translation>
    </message>
    <message>
        <source>Glob.LM_Practice</source>
        <extracomment>Practice…</extracomment>
        <translation>Entraînement…</translation>
    </message>
    <message>
        <source>Glob.L_PR_Title</source>
        <extracomment>Practice</extracomment>
        <translation>Entraînement</translation>
    </message>
    <message>
        <source>Glob.L_PR_Start</source>
        <extracomment>Start</extracomment>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Glob.L_PR_Stop</source>
        <extracomment>Stop</extracomment>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Glob.L_PR_Tempo</source>
        <extracomment>Tempo (BPM):</extracomment>
        <translation>Tempo (BPM) :</translation>
    </message>
    <message>
        <source>Glob.L_PR_Tap</source>
        <extracomment>Tap (T)</extracomment>
        <translation>Taper (T)</translation>
    </message>
    <message>
        <source>Glob.L_PR_Tapped</source>
        <extracomment>Tapped: %1 BPM</extracomment>
        <translation>Tapé : %1 BPM</translation>
    </message>
    <message>
        <source>Glob.L_PR_TempoHelp</source>
        <extracomment>+ and − change the tempo by 1 BPM, with Shift by 5; T taps it; the space bar starts and stops.</extracomment>
        <translation>+ et − changent le tempo de 1 BPM, avec Maj de 5 ; T le tape ; la barre d’espace démarre et arrête.</translation>
    </message>
    <message>
        <source>Glob.L_PR_Beats</source>
        <extracomment>Beats:</extracomment>
        <translation>Temps :</translation>
    </message>
    <message>
        <source>Glob.L_PR_BeatCell</source>
        <extracomment>Beat %1: %2</extracomment>
        <translation>Temps %1 : %2</translation>
    </message>
    <message>
        <source>Glob.L_PR_Accent</source>
        <extracomment>accent</extracomment>
        <translation>accent</translation>
    </message>
    <message>
        <source>Glob.L_PR_Normal</source>
        <extracomment>normal</extracomment>
        <translation>normal</translation>
    </message>
    <message>
        <source>Glob.L_PR_Soft</source>
        <extracomment>soft</extracomment>
        <translation>doux</translation>
    </message>
    <message>
        <source>Glob.L_PR_Silent</source>
        <extracomment>silent</extracomment>
        <translation>muet</translation>
    </message>
    <message>
        <source>Glob.L_PR_CellHelp</source>
        <extracomment>Click or press Space to cycle: accent, normal, soft, silent.</extracomment>
        <translation>Cliquer ou appuyer sur Espace pour passer de accent à normal, doux, muet.</translation>
    </message>
    <message>
        <source>Glob.L_PR_Subdivision</source>
        <extracomment>Subdivision:</extracomment>
        <translation>Subdivision :</translation>
    </message>
    <message>
        <source>Glob.L_PR_Sub1</source>
        <extracomment>None</extracomment>
        <translation>Aucune</translation>
    </message>
    <message>
        <source>Glob.L_PR_Sub2</source>
        <extracomment>2 (eighths)</extracomment>
        <translation>2 (croches)</translation>
    </message>
    <message>
        <source>Glob.L_PR_Sub3</source>
        <extracomment>3 (triplets)</extracomment>
        <translation>3 (triolets)</translation>
    </message>
    <message>
        <source>Glob.L_PR_Sub4</source>
        <extracomment>4 (sixteenths)</extracomment>
        <translation>4 (doubles croches)</translation>
    </message>
    <message>
        <source>Glob.L_PR_Sub5</source>
        <extracomment>5 (quintuplets)</extracomment>
        <translation>5 (quintolets)</translation>
    </message>
    <message>
        <source>Glob.L_PR_Sub6</source>
        <extracomment>6 (sextuplets)</extracomment>
        <translation>6 (sextolets)</translation>
    </message>
    <message>
        <source>Glob.L_PR_Groups</source>
        <extracomment>Groups:</extracomment>
        <translation>Groupes :</translation>
    </message>
    <message>
        <source>Glob.L_PR_BadGroups</source>
        <extracomment>Groups must add up to %1, such as 2+2+3.</extracomment>
        <translation>Les groupes doivent totaliser %1, par exemple 2+2+3.</translation>
    </message>
    <message>
        <source>Glob.L_PR_CountIn</source>
        <extracomment>Count-in (bars):</extracomment>
        <translation>Décompte (mes.) :</translation>
    </message>
    <message>
        <source>Glob.L_PR_Trainer</source>
        <extracomment>Tempo trainer</extracomment>
        <translation>Entraîneur de tempo</translation>
    </message>
    <message>
        <source>Glob.L_PR_Target</source>
        <extracomment>Target (BPM):</extracomment>
        <translation>Tempo visé (BPM) :</translation>
    </message>
    <message>
        <source>Glob.L_PR_Step</source>
        <extracomment>Step (BPM):</extracomment>
        <translation>Pas (BPM) :</translation>
    </message>
    <message>
        <source>Glob.L_PR_Every</source>
        <extracomment>Every:</extracomment>
        <translation>Tous les :</translation>
    </message>
    <message>
        <source>Glob.L_PR_Bars</source>
        <extracomment>bars</extracomment>
        <translation>mesures</translation>
    </message>
    <message>
        <source>Glob.L_PR_Seconds</source>
        <extracomment>seconds</extracomment>
        <translation>secondes</translation>
    </message>
    <message>
        <source>Glob.L_PR_Loop</source>
        <extracomment>Loop</extracomment>
        <translation>En boucle</translation>
    </message>
    <message>
        <source>Glob.L_PR_Gap</source>
        <extracomment>Gap click</extracomment>
        <translation>Clic intermittent</translation>
    </message>
    <message>
        <source>Glob.L_PR_Play</source>
        <extracomment>Play (bars):</extracomment>
        <translation>Jouer (mesures) :</translation>
    </message>
    <message>
        <source>Glob.L_PR_Mute</source>
        <extracomment>Mute (bars):</extracomment>
        <translation>Couper (mesures) :</translation>
    </message>
    <message>
        <source>Glob.L_PR_Random</source>
        <extracomment>Random mute (%):</extracomment>
        <translation>Coupure au hasard (%) :</translation>
    </message>
    <message>
        <source>Glob.L_PR_StopAfter</source>
        <extracomment>Stop after:</extracomment>
        <translation>Arrêter après :</translation>
    </message>
    <message>
        <source>Glob.L_PR_Never</source>
        <extracomment>never</extracomment>
        <translation>jamais</translation>
    </message>
    <message>
        <source>Glob.L_PR_Minutes</source>
        <extracomment>minutes</extracomment>
        <translation>minutes</translation>
    </message>
    <message>
        <source>Glob.L_PR_Elapsed</source>
        <extracomment>Elapsed: %1</extracomment>
        <translation>Écoulé : %1</translation>
    </message>
    <message>
        <source>Glob.L_PR_Visual</source>
        <extracomment>Beat display</extracomment>
        <translation>Affichage du temps</translation>
    </message>
    <message>
        <source>Glob.L_PR_VisualNow</source>
        <extracomment>Beat %1 of %2</extracomment>
        <translation>Temps %1 sur %2</translation>
    </message>
    <message>
        <source>Glob.L_PR_ExportTitle</source>
        <extracomment>Click track</extracomment>
        <translation>Piste de clics</translation>
    </message>
    <message>
        <source>Glob.L_PR_ExportBars</source>
        <extracomment>Bars:</extracomment>
        <translation>Mesures :</translation>
    </message>
    <message>
        <source>Glob.L_PR_Rate</source>
        <extracomment>Sample rate:</extracomment>
        <translation>Fréquence :</translation>
    </message>
    <message>
        <source>Glob.L_PR_Bits</source>
        <extracomment>Bits:</extracomment>
        <translation>Bits :</translation>
    </message>
    <message>
        <source>Glob.L_PR_Plan</source>
        <extracomment>%1 s, %2 bytes</extracomment>
        <translation>%1 s, %2 octets</translation>
    </message>
    <message>
        <source>Glob.L_PR_Export</source>
        <extracomment>Export WAV…</extracomment>
        <translation>Exporter en WAV…</translation>
    </message>
    <message>
        <source>Glob.L_PR_Saved</source>
        <extracomment>Saved: %1</extracomment>
        <translation>Enregistré : %1</translation>
    </message>
    <message>
        <source>Glob.L_PR_SaveFailed</source>
        <extracomment>Could not save %1: %2</extracomment>
        <translation>Impossible d’enregistrer %1 : %2</translation>
    </message>
    <message>
        <source>Glob.L_PR_WavFiles</source>
        <extracomment>WAV files (*.wav)</extracomment>
        <translation>Fichiers WAV (*.wav)</translation>
    </message>
    <message>
        <source>Glob.L_EX_Unsupported</source>
        <extracomment>unsupported format</extracomment>
        <translation>format non pris en charge</translation>
    </message>
    <message>
        <source>Glob.L_EX_TooLarge</source>
        <extracomment>the file would pass the 4 GB a WAV file can hold</extracomment>
        <translation>le fichier dépasserait les 4 Go qu’un fichier WAV peut contenir</translation>
    </message>
    <message>
        <source>Glob.L_EX_NoLibrary</source>
        <extracomment>the sound file library (libsndfile) is not installed</extracomment>
        <translation>la bibliothèque des fichiers son (libsndfile) n’est pas installée</translation>
    </message>
    <message>
        <source>Glob.L_EX_NotAFile</source>
        <extracomment>it is not a regular file (a folder, a device or a pipe is never replaced)</extracomment>
        <translation>ce n’est pas un fichier ordinaire (un dossier, un périphérique ou un tube n’est jamais remplacé)</translation>
    </message>
    <message>
        <source>Glob.L_EX_Unfinished</source>
        <extracomment>could not finish the file</extracomment>
        <translation>impossible de terminer le fichier</translation>
    </message>
    <message>
        <source>Glob.L_EX_Cancelled</source>
        <extracomment>cancelled</extracomment>
        <translation>annulé</translation>
    </message>
    <message>
        <source>Glob.L_EX_NoSounds</source>
        <extracomment>the click sounds were not found</extracomment>
        <translation>les sons du clic sont introuvables</translation>
    </message>
    <message>
        <source>Glob.L_PR_Exporting</source>
        <extracomment>Exporting %1…</extracomment>
        <translation>Exportation de %1…</translation>
    </message>
    <message>
        <source>Glob.L_PR_CancelExport</source>
        <extracomment>Cancel</extracomment>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Glob.L_PR_CancelExportHelp</source>
        <extracomment>Stops the export; nothing is written.</extracomment>
        <translation>Arrête l’exportation ; rien n’est écrit.</translation>
    </message>
    <message>
        <source>Glob.L_PR_Progress</source>
        <extracomment>Export progress</extracomment>
        <translation>Progression de l’exportation</translation>
    </message>
    <message>
        <source>Glob.L_PR_Cancelled</source>
        <extracomment>Export cancelled: %1 was not written.</extracomment>
        <translation>Exportation annulée : %1 n’a pas été écrit.</translation>
    </message>
    <message>
        <source>Glob.L_MC_NoSound</source>
        <extracomment>No sound output: the metronome is silent</extracomment>
        <translation>Aucune sortie son : le métronome est muet</translation>
    </message>
    <message>
        <source>Glob.L_MC_NoSoundTip</source>
        <extracomment>No sound server or sound card answered when Metrivo started, so the clicks go nowhere; everything else works. Check the system’s sound settings, then start Metrivo again.</extracomment>
        <translation>Aucun serveur son ni carte son n’a répondu au démarrage de Metrivo : les clics ne s’entendent pas ; tout le reste fonctionne. Vérifiez les réglages son du système, puis relancez Metrivo.</translation>
    </message>
    <message>
        <source>Glob.L_Pref_NoSound</source>
        <extracomment>none (no sound server or sound card answered, so the metronome is silent)</extracomment>
        <translation>aucune (ni serveur son ni carte son n’a répondu, le métronome est donc muet)</translation>
    </message>
    <message>
        <source>Glob.L_ST_FixedTime</source>
        <extracomment>%1, fixed on the page</extracomment>
        <translation>%1, fixée sur la page</translation>
    </message>
    <message>
        <source>Glob.L_PR_RandomHelp</source>
        <extracomment>Silences this share of the beats at random, after the count-in, with or without the gap click.</extracomment>
        <translation>Rend muets ce pourcentage des temps, au hasard, après le décompte, avec ou sans clic intermittent.</translation>
    </message>
    <message>
        <source>Glob.LM_Songs</source>
        <extracomment>Songs…</extracomment>
        <translation>Morceaux…</translation>
    </message>
    <message>
        <source>Glob.L_SG_Title</source>
        <extracomment>Songs</extracomment>
        <translation>Morceaux</translation>
    </message>
    <message>
        <source>Glob.L_SG_Songs</source>
        <extracomment>Songs:</extracomment>
        <translation>Morceaux :</translation>
    </message>
    <message>
        <source>Glob.L_SG_Name</source>
        <extracomment>Name:</extracomment>
        <translation>Nom :</translation>
    </message>
    <message>
        <source>Glob.L_SG_Unit</source>
        <extracomment>Tempo counts:</extracomment>
        <translation>Le tempo compte :</translation>
    </message>
    <message>
        <source>Glob.L_SG_Units</source>
        <extracomment>Half notes
Quarter notes
Eighth notes</extracomment>
        <translation>Blanches
Noires
Croches</translation>
    </message>
    <message>
        <source>Glob.L_SG_New</source>
        <extracomment>New</extracomment>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>Glob.L_SG_Copy</source>
        <extracomment>Duplicate</extracomment>
        <translation>Dupliquer</translation>
    </message>
    <message>
        <source>Glob.L_SG_Delete</source>
        <extracomment>Delete</extracomment>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Glob.L_SG_Import</source>
        <extracomment>Import tempo map…</extracomment>
        <translation>Importer une carte de tempo…</translation>
    </message>
    <message>
        <source>Glob.L_SG_Export</source>
        <extracomment>Export tempo map…</extracomment>
        <translation>Exporter la carte de tempo…</translation>
    </message>
    <message>
        <source>Glob.L_SG_MapFiles</source>
        <extracomment>Tempo maps (*.txt *.map)</extracomment>
        <translation>Cartes de tempo (*.txt *.map)</translation>
    </message>
    <message>
        <source>Glob.L_SG_AllFiles</source>
        <extracomment>All files (*)</extracomment>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Glob.L_SG_SetLists</source>
        <extracomment>Set lists:</extracomment>
        <translation>Listes de concert :</translation>
    </message>
    <message>
        <source>Glob.L_SG_NewSet</source>
        <extracomment>New set</extracomment>
        <translation>Nouvelle liste</translation>
    </message>
    <message>
        <source>Glob.L_SG_DeleteSet</source>
        <extracomment>Delete set</extracomment>
        <translation>Supprimer la liste</translation>
    </message>
    <message>
        <source>Glob.L_SG_SetTable</source>
        <extracomment>Songs of the set</extracomment>
        <translation>Morceaux de la liste</translation>
    </message>
    <message>
        <source>Glob.L_SG_SetHead</source>
        <extracomment>Song
Pause after (s)</extracomment>
        <translation>Morceau
Pause après (s)</translation>
    </message>
    <message>
        <source>Glob.L_SG_SetHelp</source>
        <extracomment>The pause after each song: seconds, or “%1” to wait for Space or Enter. Double-click a set’s name to rename it.</extracomment>
        <translation>La pause après chaque morceau : en secondes, ou « %1 » pour attendre Espace ou Entrée. Double-cliquez sur le nom d’une liste pour la renommer.</translation>
    </message>
    <message>
        <source>Glob.L_SG_AddToSet</source>
        <extracomment>Add song to set</extracomment>
        <translation>Ajouter le morceau</translation>
    </message>
    <message>
        <source>Glob.L_SG_RemoveFromSet</source>
        <extracomment>Remove from set</extracomment>
        <translation>Retirer de la liste</translation>
    </message>
    <message>
        <source>Glob.L_SG_Parts</source>
        <extracomment>Parts</extracomment>
        <translation>Parties</translation>
    </message>
    <message>
        <source>Glob.L_SG_PartsHead</source>
        <extracomment>Label
Bars
Meter
Tempo
Pattern
Subdivision
Volume %
Start
Duration</extracomment>
        <translation>Repère
Mesures
Chiffrage
Tempo
Motif
Subdivision
Volume %
Début
Durée</translation>
    </message>
    <message>
        <source>Glob.L_SG_PartsHelp</source>
        <extracomment>Type in a cell, or press F2. Tempo: 120, a ramp 60-120, or one tempo per beat 120,121,… Pattern: one character per beat, X accent, x normal, s soft, . silent.</extracomment>
        <translation>Tapez dans une case, ou appuyez sur F2. Tempo : 120, une rampe 60-120, ou un tempo par temps 120,121,… Motif : un caractère par temps, X accent, x normal, s doux, . muet.</translation>
    </message>
    <message>
        <source>Glob.L_SG_AddPart</source>
        <extracomment>Add part</extracomment>
        <translation>Ajouter une partie</translation>
    </message>
    <message>
        <source>Glob.L_SG_RemovePart</source>
        <extracomment>Remove part</extracomment>
        <translation>Retirer la partie</translation>
    </message>
    <message>
        <source>Glob.L_SG_PartUp</source>
        <extracomment>Move up</extracomment>
        <translation>Monter</translation>
    </message>
    <message>
        <source>Glob.L_SG_PartDown</source>
        <extracomment>Move down</extracomment>
        <translation>Descendre</translation>
    </message>
    <message>
        <source>Glob.L_SG_Undo</source>
        <extracomment>Undo</extracomment>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Glob.L_SG_Redo</source>
        <extracomment>Redo</extracomment>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>Glob.L_SG_Play</source>
        <extracomment>Play from part</extracomment>
        <translation>Jouer depuis la partie</translation>
    </message>
    <message>
        <source>Glob.L_SG_PlaySet</source>
        <extracomment>Play set</extracomment>
        <translation>Jouer la liste</translation>
    </message>
    <message>
        <source>Glob.L_SG_Stopped</source>
        <extracomment>Stopped</extracomment>
        <translation>Arrêté</translation>
    </message>
    <message>
        <source>Glob.L_SG_Starting</source>
        <extracomment>Starting…</extracomment>
        <translation>Départ…</translation>
    </message>
    <message>
        <source>Glob.L_SG_PositionName</source>
        <extracomment>Heard now</extracomment>
        <translation>Entendu maintenant</translation>
    </message>
    <message>
        <source>Glob.L_SG_Position</source>
        <extracomment>Part %1 of %2%3 · bar %4 of %5 · beat %6 of %7</extracomment>
        <translation>Partie %1 sur %2%3 · mesure %4 sur %5 · temps %6 sur %7</translation>
    </message>
    <message>
        <source>Glob.L_SG_CountingIn</source>
        <extracomment>Count-in: beat %1 of %2</extracomment>
        <translation>Décompte : temps %1 sur %2</translation>
    </message>
    <message>
        <source>Glob.L_SG_TotalsName</source>
        <extracomment>Durations</extracomment>
        <translation>Durées</translation>
    </message>
    <message>
        <source>Glob.L_SG_TotalSong</source>
        <extracomment>Song: %1</extracomment>
        <translation>Morceau : %1</translation>
    </message>
    <message>
        <source>Glob.L_SG_TotalSet</source>
        <extracomment>set %1: %2</extracomment>
        <translation>liste %1 : %2</translation>
    </message>
    <message>
        <source>Glob.L_SG_DiskName</source>
        <extracomment>Disk space</extracomment>
        <translation>Espace disque</translation>
    </message>
    <message>
        <source>Glob.L_SG_Disk</source>
        <extracomment>Recorded at %1 bits, %2 Hz, %3 track(s) (Direct-to-disk page): %4, %5</extracomment>
        <translation>Enregistré en %1 bits, %2 Hz, %3 piste(s) (page Enregistrement sur disque) : %4, %5</translation>
    </message>
    <message>
        <source>Glob.L_SG_OneWav</source>
        <extracomment>one WAV file</extracomment>
        <translation>un seul fichier WAV</translation>
    </message>
    <message>
        <source>Glob.L_SG_ManyWavs</source>
        <extracomment>%1 WAV files at the format’s 4 GiB limit (one RF64 file holds it all)</extracomment>
        <translation>%1 fichiers WAV à la limite de 4 Gio du format (un seul fichier RF64 contient tout)</translation>
    </message>
    <message>
        <source>Glob.L_SG_NoDisk</source>
        <extracomment>The Direct-to-disk page holds no recording to measure the disk space with.</extracomment>
        <translation>La page Enregistrement sur disque ne décrit aucun enregistrement pour mesurer l’espace disque.</translation>
    </message>
    <message>
        <source>Glob.L_SG_Keys</source>
        <extracomment>Space: play or stop · Page Down / Page Up: next or previous song · Ctrl+Page Down / Ctrl+Page Up: next or previous part · Ctrl+Z: undo · a click on the timeline plays from that bar</extracomment>
        <translation>Espace : jouer ou arrêter · Page suivante / Page précédente : morceau suivant ou précédent · Ctrl+Page suivante / Ctrl+Page précédente : partie suivante ou précédente · Ctrl+Z : annuler · un clic sur la ligne de temps joue depuis cette mesure</translation>
    </message>
    <message>
        <source>Glob.L_SG_Timeline</source>
        <extracomment>Timeline</extracomment>
        <translation>Ligne de temps</translation>
    </message>
    <message>
        <source>Glob.L_SG_TimelineHelp</source>
        <extracomment>The parts along the time, the tempo across them. Click to play from that bar; Left and Right choose a part, Return plays from it.</extracomment>
        <translation>Les parties au fil du temps, le tempo par-dessus. Cliquez pour jouer depuis cette mesure ; Gauche et Droite choisissent une partie, Entrée joue depuis elle.</translation>
    </message>
    <message>
        <source>Glob.L_SG_TimelineNow</source>
        <extracomment>Part %1 of %2 (%3) starts at %4; the song lasts %5</extracomment>
        <translation>Partie %1 sur %2 (%3) commence à %4 ; le morceau dure %5</translation>
    </message>
    <message>
        <source>Glob.L_SG_NoParts</source>
        <extracomment>No parts yet: Add part</extracomment>
        <translation>Aucune partie : Ajouter une partie</translation>
    </message>
    <message>
        <source>Glob.L_SG_NewSongName</source>
        <extracomment>New song</extracomment>
        <translation>Nouveau morceau</translation>
    </message>
    <message>
        <source>Glob.L_SG_NewSetName</source>
        <extracomment>New set</extracomment>
        <translation>Nouvelle liste</translation>
    </message>
    <message>
        <source>Glob.L_SG_NameEmpty</source>
        <extracomment>A name cannot be empty.</extracomment>
        <translation>Un nom ne peut pas être vide.</translation>
    </message>
    <message>
        <source>Glob.L_SG_NameTaken</source>
        <extracomment>That name is taken already.</extracomment>
        <translation>Ce nom est déjà pris.</translation>
    </message>
    <message>
        <source>Glob.L_SG_NoSong</source>
        <extracomment>Choose or create a song with at least one part first.</extracomment>
        <translation>Choisissez ou créez d’abord un morceau d’au moins une partie.</translation>
    </message>
    <message>
        <source>Glob.L_SG_NoSet</source>
        <extracomment>Choose or create a set list first.</extracomment>
        <translation>Choisissez ou créez d’abord une liste de concert.</translation>
    </message>
    <message>
        <source>Glob.L_SG_Key</source>
        <extracomment>key</extracomment>
        <translation>touche</translation>
    </message>
    <message>
        <source>Glob.L_SG_BadLabel</source>
        <extracomment>Label: at most %1 characters.</extracomment>
        <translation>Repère : %1 caractères au plus.</translation>
    </message>
    <message>
        <source>Glob.L_SG_BadBars</source>
        <extracomment>Bars: a whole number from 1 to %1.</extracomment>
        <translation>Mesures : un nombre entier de 1 à %1.</translation>
    </message>
    <message>
        <source>Glob.L_SG_BadMeter</source>
        <extracomment>Meter: n/d, from 1 to %1 beats of a 1, 2, 4, 8, 16, 32 or 64 note.</extracomment>
        <translation>Chiffrage : n/d, de 1 à %1 temps d’une valeur 1, 2, 4, 8, 16, 32 ou 64.</translation>
    </message>
    <message>
        <source>Glob.L_SG_BadTempo</source>
        <extracomment>Tempo: from 1 to 1000, a ramp such as 60-120, or %1 tempos separated by commas, one per beat.</extracomment>
        <translation>Tempo : de 1 à 1000, une rampe comme 60-120, ou %1 tempos séparés par des virgules, un par temps.</translation>
    </message>
    <message>
        <source>Glob.L_SG_BadPattern</source>
        <extracomment>Pattern: %1 characters, one per beat: X accent, x normal, s soft, . silent (empty: the first beat accented).</extracomment>
        <translation>Motif : %1 caractères, un par temps : X accent, x normal, s doux, . muet (vide : le premier temps accentué).</translation>
    </message>
    <message>
        <source>Glob.L_SG_BadSubdivision</source>
        <extracomment>Subdivision: clicks per beat, from 1 to 6.</extracomment>
        <translation>Subdivision : clics par temps, de 1 à 6.</translation>
    </message>
    <message>
        <source>Glob.L_SG_BadVolume</source>
        <extracomment>Volume: from 0 to 100.</extracomment>
        <translation>Volume : de 0 à 100.</translation>
    </message>
    <message>
        <source>Glob.L_SG_BadPause</source>
        <extracomment>Pause: seconds from 0 to 3600, or “%1” to wait for a key.</extracomment>
        <translation>Pause : de 0 à 3600 secondes, ou « %1 » pour attendre une touche.</translation>
    </message>
    <message>
        <source>Glob.L_SG_Damaged</source>
        <extracomment>The library %1 is damaged (%2). It was kept as %3; the library starts empty, and the file is written again only when you change the library.</extracomment>
        <translation>La bibliothèque %1 est endommagée (%2). Elle a été conservée sous %3 ; la bibliothèque commence vide, et le fichier n’est réécrit que lorsque vous la modifiez.</translation>
    </message>
    <message>
        <source>Glob.L_SG_SaveFailed</source>
        <extracomment>The library could not be saved: %1</extracomment>
        <translation>La bibliothèque n’a pas pu être enregistrée : %1</translation>
    </message>
    <message>
        <source>Glob.L_SG_Imported</source>
        <extracomment>Imported %1 (%2 parts).</extracomment>
        <translation>%1 importé (%2 parties).</translation>
    </message>
    <message>
        <source>Glob.L_SG_ImportFailed</source>
        <extracomment>%1 cannot be read as a tempo map: %2</extracomment>
        <translation>%1 ne se lit pas comme une carte de tempo : %2</translation>
    </message>
    <message>
        <source>Glob.L_SG_ExportFailed</source>
        <extracomment>%1 could not be written: %2</extracomment>
        <translation>%1 n’a pas pu être écrit : %2</translation>
    </message>
    <message>
        <source>Glob.L_SG_WaitKey</source>
        <extracomment>Next: %1. Press Space or Enter to start it.</extracomment>
        <translation>Suivant : %1. Appuyez sur Espace ou Entrée pour le lancer.</translation>
    </message>
    <message>
        <source>Glob.L_SG_WaitSeconds</source>
        <extracomment>Next: %1, in %2 s.</extracomment>
        <translation>Suivant : %1, dans %2 s.</translation>
    </message>
    <message>
        <source>Glob.L_SG_SetEnd</source>
        <extracomment>The set is over.</extracomment>
        <translation>La liste est terminée.</translation>
    </message>
    <message>
        <source>Glob.L_SG_NoLabel</source>
        <extracomment>no label</extracomment>
        <translation>sans repère</translation>
    </message>
    <message>
        <source>Glob.L_Pref_Jack</source>
        <extracomment>JACK: ports click_1 and click_2, not connected (from the next start)</extracomment>
        <translation>JACK : ports click_1 et click_2, non connectés (au prochain démarrage)</translation>
    </message>
    <message>
        <source>Glob.L_Pref_JackConnect</source>
        <extracomment>JACK: ports click_1 and click_2, connected to the system playback (from the next start)</extracomment>
        <translation>JACK : ports click_1 et click_2, connectés à la lecture du système (au prochain démarrage)</translation>
    </message>
    <message>
        <source>Glob.L_PR_Seed</source>
        <extracomment>Seed:</extracomment>
        <translation>Graine :</translation>
    </message>
    <message>
        <source>Glob.L_PR_SeedHelp</source>
        <extracomment>The random mute draws from this number: the same seed silences the same beats, live and in the export.</extracomment>
        <translation>Le silence au hasard part de ce nombre : la même graine rend muets les mêmes temps, en direct et à l’export.</translation>
    </message>
    <message>
        <source>Glob.L_PR_Swing</source>
        <extracomment>Swing:</extracomment>
        <translation>Swing :</translation>
    </message>
    <message>
        <source>Glob.L_PR_SwingHelp</source>
        <extracomment>Where the off-beat eighth (subdivision 2) or each second sixteenth (subdivision 4) falls: 50 % straight, 67 % triplet swing, up to 75 %.</extracomment>
        <translation>Où tombe la croche du contretemps (subdivision 2) ou chaque deuxième double croche (subdivision 4) : 50 % droit, 67 % swing ternaire, jusqu’à 75 %.</translation>
    </message>
    <message>
        <source>Glob.L_PR_Poly</source>
        <extracomment>Polyrhythm:</extracomment>
        <translation>Polyrythmie :</translation>
    </message>
    <message>
        <source>Glob.L_PR_PolyOff</source>
        <extracomment>Off</extracomment>
        <translation>Aucune</translation>
    </message>
    <message>
        <source>Glob.L_PR_PolyHelp</source>
        <extracomment>A second voice of this many clicks spread evenly over each bar, against the bar’s beats.</extracomment>
        <translation>Une seconde voix de ce nombre de clics répartis également sur chaque mesure, contre les temps de la mesure.</translation>
    </message>
    <message>
        <source>Glob.L_PR_PolySound</source>
        <extracomment>Polyrhythm sound:</extracomment>
        <translation>Son de la polyrythmie :</translation>
    </message>
    <message>
        <source>Glob.L_PR_PolyVolume</source>
        <extracomment>Volume (poly):</extracomment>
        <translation>Volume (poly) :</translation>
    </message>
    <message>
        <source>Glob.L_PR_PolyPan</source>
        <extracomment>Pan (poly):</extracomment>
        <translation>Pano (poly) :</translation>
    </message>
    <message>
        <source>Glob.L_PR_PolyPicture</source>
        <extracomment>Polyrhythm</extracomment>
        <translation>Polyrythmie</translation>
    </message>
    <message>
        <source>Glob.L_PR_PolyAgainst</source>
        <extracomment>%1 against %2: the second voice's clicks below the beats</extracomment>
        <translation>%1 contre %2 : les clics de la seconde voix sous les temps</translation>
    </message>
    <message>
        <source>Glob.L_US_NotAFile</source>
        <extracomment>not a file</extracomment>
        <translation>ce n’est pas un fichier</translation>
    </message>
    <message>
        <source>Glob.L_US_TooLarge</source>
        <extracomment>larger than %1 MB</extracomment>
        <translation>plus de %1 Mo</translation>
    </message>
    <message>
        <source>Glob.L_US_Empty</source>
        <extracomment>an empty file</extracomment>
        <translation>un fichier vide</translation>
    </message>
    <message>
        <source>Glob.L_US_Unreadable</source>
        <extracomment>the file could not be read</extracomment>
        <translation>le fichier n’a pas pu être lu</translation>
    </message>
    <message>
        <source>Glob.L_US_NoLibraries</source>
        <extracomment>libsndfile or libsamplerate is not installed</extracomment>
        <translation>libsndfile ou libsamplerate n’est pas installée</translation>
    </message>
    <message>
        <source>Glob.L_US_NotAudio</source>
        <extracomment>not a sound file (WAV, AIFF, FLAC, Ogg…)</extracomment>
        <translation>pas un fichier son (WAV, AIFF, FLAC, Ogg…)</translation>
    </message>
    <message>
        <source>Glob.L_US_Silent</source>
        <extracomment>nothing in it sounds above -60 dBFS</extracomment>
        <translation>rien n’y sonne au-dessus de -60 dBFS</translation>
    </message>
    <message>
        <source>Glob.L_PR_OwnSound</source>
        <extracomment>Own sound:</extracomment>
        <translation>Votre son :</translation>
    </message>
    <message>
        <source>Glob.L_PR_SampleLevels</source>
        <extracomment>Accent
Group accent
Beat
Subdivision
Count-in
Polyrhythm</extracomment>
        <translation>Accent
Accent de groupe
Temps
Subdivision
Décompte
Polyrythmie</translation>
    </message>
    <message>
        <source>Glob.L_PR_ChooseSample</source>
        <extracomment>Choose…</extracomment>
        <translation>Choisir…</translation>
    </message>
    <message>
        <source>Glob.L_PR_DefaultSample</source>
        <extracomment>Default</extracomment>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Glob.L_PR_SampleDefault</source>
        <extracomment>the click’s own sound</extracomment>
        <translation>le son du clic</translation>
    </message>
    <message>
        <source>Glob.L_PR_SampleHelp</source>
        <extracomment>A sound file of your own for this level (WAV, AIFF, FLAC, Ogg; any rate, up to 50 MB): its first sound above -60 dBFS lands on the beat, at most 2 s of it play.</extracomment>
        <translation>Un fichier son à vous pour ce niveau (WAV, AIFF, FLAC, Ogg ; toute fréquence, jusqu’à 50 Mo) : son premier son au-dessus de -60 dBFS tombe sur le temps, 2 s au plus en sont jouées.</translation>
    </message>
    <message>
        <source>Glob.L_PR_SoundFiles</source>
        <extracomment>Sound files (*.wav *.wave *.aif *.aiff *.flac *.ogg *.oga *.rf64 *.w64 *.caf)</extracomment>
        <translation>Fichiers son (*.wav *.wave *.aif *.aiff *.flac *.ogg *.oga *.rf64 *.w64 *.caf)</translation>
    </message>
    <message>
        <source>Glob.L_PR_SampleRefused</source>
        <extracomment>%1 cannot serve as a click: %2. The previous sound stays.</extracomment>
        <translation>%1 ne peut pas servir de clic : %2. Le son précédent reste.</translation>
    </message>
    <message>
        <source>Glob.L_PR_SampleChosen</source>
        <extracomment>%1 plays for: %2.</extracomment>
        <translation>%1 joue pour : %2.</translation>
    </message>
    <message>
        <source>Glob.L_SC_NoSpeech</source>
        <extracomment>libespeak-ng is not installed: the count is not spoken</extracomment>
        <translation>libespeak-ng n’est pas installée : le décompte n’est pas parlé</translation>
    </message>
    <message>
        <source>Glob.L_SC_NoVoice</source>
        <extracomment>no %1 voice in libespeak-ng</extracomment>
        <translation>aucune voix %1 dans libespeak-ng</translation>
    </message>
    <message>
        <source>Glob.L_PR_Spoken</source>
        <extracomment>Spoken count:</extracomment>
        <translation>Compte parlé :</translation>
    </message>
    <message>
        <source>Glob.L_PR_SpokenChoices</source>
        <extracomment>Off
The count-in
The count-in and every beat</extracomment>
        <translation>Non
Le décompte
Le décompte et chaque temps</translation>
    </message>
    <message>
        <source>Glob.L_PR_SpokenHelp</source>
        <extracomment>The count-in (and, if chosen, every beat) said aloud instead of clicked, each number on its beat; in English, subdivisions are said "1 e &amp; a".</extracomment>
        <translation>Le décompte (et, si choisi, chaque temps) dit à voix haute au lieu du clic, chaque nombre sur son temps ; en anglais, les subdivisions se disent « 1 e &amp; a ».</translation>
    </message>
    <message>
        <source>Glob.L_PR_Voice</source>
        <extracomment>Voice:</extracomment>
        <translation>Voix :</translation>
    </message>
    <message>
        <source>Glob.LM_CustomSound</source>
        <extracomment>Custom…</extracomment>
        <translation>Personnalisé…</translation>
    </message>
    <message>
        <source>Glob.L_OS_Title</source>
        <extracomment>Own sounds</extracomment>
        <translation>Sons personnels</translation>
    </message>
    <message>
        <source>Glob.L_OS_ChooseFor</source>
        <extracomment>Choose a sound file for: %1</extracomment>
        <translation>Choisir un fichier son pour : %1</translation>
    </message>
    <message>
        <source>Glob.L_OS_DefaultFor</source>
        <extracomment>The click’s own sound for: %1</extracomment>
        <translation>Le son du clic pour : %1</translation>
    </message>
    <message>
        <source>Glob.L_OS_Status</source>
        <extracomment>Own sounds status</extracomment>
        <translation>État des sons personnels</translation>
    </message>
    <message>
        <source>Glob.L_OS_Intro</source>
        <extracomment>A sound file of your own for each level (WAV, AIFF, FLAC, Ogg; any rate, up to 50 MB): its first sound above -60 dBFS lands on the beat, at most 2 s of it play. The page’s click, the Practice window and songs play them.</extracomment>
        <translation>Un fichier son à vous pour chaque niveau (WAV, AIFF, FLAC, Ogg ; toute fréquence, jusqu’à 50 Mo) : son premier son au-dessus de -60 dBFS tombe sur le temps, 2 s au plus en sont jouées. Le clic de la page, la fenêtre Entraînement et les morceaux les jouent.</translation>
    </message>
    <message>
        <source>Glob.L_OS_Level</source>
        <extracomment>%1:</extracomment>
        <translation>%1 :</translation>
    </message>
    <message>
        <source>Glob.L_Pref_MidiActions</source>
        <extracomment>Start / stop
Tap tempo
Tempo +1
Tempo −1
Next song
Next part</extracomment>
        <translation>Démarrer / arrêter
Tempo tapé
Tempo +1
Tempo −1
Morceau suivant
Partie suivante</translation>
    </message>
    <message>
        <source>Glob.L_Pref_Studio</source>
        <extracomment>JACK and MIDI</extracomment>
        <translation>JACK et MIDI</translation>
    </message>
    <message>
        <source>Glob.L_Pref_Transport</source>
        <extracomment>JACK transport:</extracomment>
        <translation>Transport JACK :</translation>
    </message>
    <message>
        <source>Glob.L_Pref_TransportNone</source>
        <extracomment>Neither lead nor follow</extracomment>
        <translation>Ni mener ni suivre</translation>
    </message>
    <message>
        <source>Glob.L_Pref_TransportLead</source>
        <extracomment>Lead: publish the click’s bar, beat and tick (timebase master)</extracomment>
        <translation>Mener : publier la mesure, le temps et le tick du clic (maître du temps)</translation>
    </message>
    <message>
        <source>Glob.L_Pref_TransportFollow</source>
        <extracomment>Follow: click only while the transport rolls, on its beats</extracomment>
        <translation>Suivre : cliquer seulement quand le transport défile, sur ses temps</translation>
    </message>
    <message>
        <source>Glob.L_Pref_MidiOut</source>
        <extracomment>MIDI out (midi_out):</extracomment>
        <translation>Sortie MIDI (midi_out) :</translation>
    </message>
    <message>
        <source>Glob.L_Pref_MidiNothing</source>
        <extracomment>Nothing</extracomment>
        <translation>Rien</translation>
    </message>
    <message>
        <source>Glob.L_Pref_MidiClock</source>
        <extracomment>MIDI clock, Start and Stop</extracomment>
        <translation>Horloge MIDI, Start et Stop</translation>
    </message>
    <message>
        <source>Glob.L_Pref_MidiNotes</source>
        <extracomment>A note for each click</extracomment>
        <translation>Une note par clic</translation>
    </message>
    <message>
        <source>Glob.L_Pref_MidiBoth</source>
        <extracomment>MIDI clock and a note for each click</extracomment>
        <translation>Horloge MIDI et une note par clic</translation>
    </message>
    <message>
        <source>Glob.L_Pref_ClickNotes</source>
        <extracomment>Click notes (channel 10):</extracomment>
        <translation>Notes des clics (canal 10) :</translation>
    </message>
    <message>
        <source>Glob.L_Pref_NoteOf</source>
        <extracomment>%1: note</extracomment>
        <translation>%1 : note</translation>
    </message>
    <message>
        <source>Glob.L_Pref_VelocityOf</source>
        <extracomment>%1: velocity</extracomment>
        <translation>%1 : vélocité</translation>
    </message>
    <message>
        <source>Glob.L_Pref_StudioNote</source>
        <extracomment>With the JACK output, from the next start. The tempo published and the MIDI clock count the click’s note value: quarter notes when the page’s tempo counts quarters.</extracomment>
        <translation>Avec la sortie JACK, au prochain démarrage. Le tempo publié et l’horloge MIDI comptent la valeur de note du clic : des noires quand le tempo de la page compte des noires.</translation>
    </message>
    <message>
        <source>Glob.L_Pref_MidiIn</source>
        <extracomment>MIDI in (midi_in):</extracomment>
        <translation>Entrée MIDI (midi_in) :</translation>
    </message>
    <message>
        <source>Glob.L_Pref_Learn</source>
        <extracomment>Learn</extracomment>
        <translation>Apprendre</translation>
    </message>
    <message>
        <source>Glob.L_Pref_LearnFor</source>
        <extracomment>Learn the note or controller for: %1</extracomment>
        <translation>Apprendre la note ou le contrôleur pour : %1</translation>
    </message>
    <message>
        <source>Glob.L_Pref_Forget</source>
        <extracomment>Forget</extracomment>
        <translation>Oublier</translation>
    </message>
    <message>
        <source>Glob.L_Pref_ForgetFor</source>
        <extracomment>Forget the note or controller for: %1</extracomment>
        <translation>Oublier la note ou le contrôleur pour : %1</translation>
    </message>
    <message>
        <source>Glob.L_Pref_Learning</source>
        <extracomment>play a note or move a controller…</extracomment>
        <translation>jouez une note ou bougez un contrôleur…</translation>
    </message>
    <message>
        <source>Glob.L_Pref_Unbound</source>
        <extracomment>none</extracomment>
        <translation>aucun</translation>
    </message>
    <message>
        <source>Glob.L_Pref_MidiNote</source>
        <extracomment>note %1, channel %2</extracomment>
        <translation>note %1, canal %2</translation>
    </message>
    <message>
        <source>Glob.L_Pref_MidiController</source>
        <extracomment>controller %1, channel %2</extracomment>
        <translation>contrôleur %1, canal %2</translation>
    </message>
</context>
</TS>
