#pragma once
// The global sales report: every sale of animals of a period (lots of the growing phases, sows,
// boars and, on request, the money received for animals that died and were used), one row per
// sale (or per sale and breed) in the work table VendaGlobal, with its twelve kinds of totals per
// farm, phase and buyer (or breed) in VendaGlobalTotais and the weighted means beside every row.
#include <QDate>
#include <QString>

class TvdQuery;

struct TParametrosVendaGlobal {
    bool reprodutores = false;  // boar sales (the reproduction phase box)
    int tipo = 0;               // 0 complete, 1 summary (the statements are the same)
    int agrupamento = 0;        // 0 by phase, 1 by buyer, 2 by breed (lot sales only)
    int ordem = 0;              // 0 date, 1 identification, 2 buyer, 3 sale type
    bool mortesAproveitaveis = false;
    bool desclassificados = false;
    QString tiposVendaMultiplicadora;  // quoted one- or two-letter codes: "'LO','LE'"
    QString comprador;                 // entity code; empty: every buyer
    QString lote;                      // lot code; empty: every lot (a lot leaves sows and boars out)
    bool hospital = false, terminacao = false, recria = false, creche = false, preCreche = false;
    bool matrizes = false;  // sow sales (the maternity phase box)
    QDate fim, inicio;      // inclusive
};

class TmrSQLVendaGlobal {
public:
    // Refills VendaGlobal and VendaGlobalTotais and opens the report rows in the query. Codes and
    // the sale-kind list are checked before they become SQL text.
    static void GeraVendaGlobal(TvdQuery& query, const TParametrosVendaGlobal& p);
    // Fills VendaGlobalTotais and completes the report query held in the query's text with one
    // column per total, looked up by farm, phase and the second key ("CDCOMPRADOR" or "CDRACA";
    // a missing key is totalled under -999). The whole-report kinds 9 to 11 are kept per farm.
    static void GeraVendaGlobalTotais(TvdQuery& query, const QString& chave);
    // The phase list of the lot sales ("3,4,5,6,7,9"), empty when no lot phase is chosen.
    static QString ListaFases(const TParametrosVendaGlobal& p, bool hospitalUnico);
    // The order clause of a grouping and an ordering.
    static QString Ordenacao(int agrupamento, int ordem);
    // The sale-kind list checked and quoted ("'LO','LE'"); anything but one- or two-letter codes is refused.
    static QString TiposVendaValidos(const QString& lista);
};
