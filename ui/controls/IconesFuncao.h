#pragma once
// The picture of each button function, from one icon set for the whole suite (Tango, public
// domain, its SVG files and licence in share/icones/tango): a button's resource name
// ("INCLUIR", "VISUALIZAR_OVER", "FICHA_LOTE_DOWN3") names its function; the table maps the
// function to the set's icon. Drawn from the SVG at the screen's scale, so they stay crisp.
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

// The set's icon file (share/icones/tango/<nome>.svg) of a resource name's function; empty when
// the function has no picture in the set.
QString IconeDaFuncao(const QString& nomeRecurso);
// The picture of a resource name: `lado` × `lado` logical pixels at the application's device
// pixel ratio, lighter for the "_OVER" state, darker for "_DOWN"; null when the function has none.
QPixmap ImagemIconeFuncao(const QString& nomeRecurso, int lado = 16);
// The picture of a function for an item view (a tree node, a list row): the normal picture, the
// pressed one while the item is selected; null when the function has none.
QIcon IconeFuncao(const QString& funcao, int lado = 16);
// Every function of the table (tests check that each icon file is shipped).
QStringList FuncoesComIcone();
