<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Glob</name>
    <message>
        <source>Glob.L_Gen_Lang</source>
        <translation>French</translation>
    </message>
</context>
</TS>
