<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A French table that lacks most keys; its language name is written in lower case. -->
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name>Glob</name>
    <message>
        <source>Glob.L_Gen_Lang</source>
        <translation>french</translation>
    </message>
    <message>
        <source>Glob.L_MC_nt_q</source>
        <translation>noire</translation>
    </message>
    <message>
        <source>Glob.L_DTD_Trks</source>
        <translation> piste</translation>
    </message>
</context>
</TS>
