#pragma once
// The survey's one-page report in its two layouts: "INDICADORES TÉCNICOS - SPL" for farms that
// produce piglets and "INDICADORES TÉCNICOS - SPD" for farms that deliver weaned piglets (no
// slaughterhouse and third-party deliveries, no nursery deaths). Every element lies in the
// header band over the ten one-row data sets of TEnqueteNorvia; values print as the fields
// give them, an empty field for NULL. Built here, without a window, so the tests lay it out.
#include "reportengine/Modelo.h"

#include <QString>
#include <memory>

class TEnqueteNorvia;
class TRelatorio;

struct TCabecalhoEnquete {
    QString integrado;    // "NOME DO INT:  " + name
    QString periodoG;     // "01JAN / 31MAR"
    QString periodoC;     // running days of the period
    QString periodoCobC;  // running days of the covering window
};

// One row of the layout: its label and the field (data set and column) it prints.
struct TLinhaEnquete {
    QString rotulo;
    QString dados;
    QString campo;
};
// The rows of a layout in print order, the section headings as rows without a field.
std::vector<TLinhaEnquete> LinhasEnquete(bool spd);
// The legend's seven lines.
QStringList LegendasEnquete(bool spd);

TModeloRelatorio ModeloEnqueteNorvia(bool spd, bool legendas, const TCabecalhoEnquete& cabecalho);
// The report over the survey's open queries.
std::shared_ptr<TRelatorio> RelatorioEnqueteNorvia(TEnqueteNorvia& enquete, bool spd, bool legendas, const TCabecalhoEnquete& cabecalho);
