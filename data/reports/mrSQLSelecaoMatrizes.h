#pragma once
// Small shared lists of the sow card and the dashboard: the sow selection of the sow-card
// window, the opener of the sow-occurrence report, the occurrence rate per period, and the
// whole hours a farrowing lasted.
#include "data/herd/EventosMatriz.h"

#include <QDate>
#include <QString>
#include <QStringList>

class TvdQuery;

class TmrSQLSelecaoMatrizes {
public:
    struct TFiltroSelecao {
        QString estado;  // "G", "L", "V" or empty for every sow
        QString sala, racas;
        QDate inicio, fim;
        int diasMinimo = 0, diasMaximo = 0;
        bool somenteChaves = false, somenteMarras = false, somenteComCiclos = false, somenteAtivas = false;
    };
    // The sows of the selection with '>' in Selecionada when already in the sow-card group.
    static void RetornaSelecaoMatrizes(QStringList& sql, const TFiltroSelecao& filtro);
    static void AbreSelecaoMatrizes(TvdQuery& query, TFiltroSelecao filtro);

    static void AbreRelatorioOcorrencias(TvdQuery& query, const TFiltroRelatorioOcorrencias& filtro, const TAvisoRelatorio& aviso = {});

    // Coverings, occurrences of the type and their percentage (PercOco, at most 100) per year and
    // period; periodo 0 for every period, empty employee for all.
    static void RetornaPainelTaxaOcorrencia(TvdQuery& query, const QString& tipoOcorrencia, const QDate& inicio, const QDate& fim,
                                            const QString& funcionario, int periodo, int periodosAno);
    // The whole hours of the farrowing P, as text.
    static QString RetornaExpressaoHorasParto();
};
