#pragma once
// Template callbacks shared by several windows: the sow card's (the report centre and the hub's
// sow-card dialog print the same card) and the agenda lists' identification column. Each
// window binds them under the template's names and passes what only it knows (its data sets,
// its option box).
#include "reportengine/Relatorio.h"

#include <QString>
#include <QStringList>

class TmrEventosRelatorioFichaMatrizHelper {
public:
    // Visible only when the farm records it (flPesoMatriz, flEspessuraToucinhoMatriz,
    // flLeitoesBaixaViabilidade 'S') or in the multiplier-farm edition (product "12").
    static void eventoMostrarPesoDaMatriz(TComponenteImpresso& c);
    static void eventoMostrarAEspessuraDoToucinho(TComponenteImpresso& c);
    static void eventoMostrarMachoEFemea(TComponenteImpresso& c);
    static void eventoMostrarBaixaViabilidade(TComponenteImpresso& c);
    // The space for the sow's next operation. `mostra`: the window's option box is visible and
    // checked. The region rgIDMatriz follows it (other regions stay as they are); any other
    // component follows it too, and the sub-reports srInfoCobertura, srInfoParto and
    // srInfoDesmame stay only for the sow's state ('V', 'G', 'L': flEstadoReprodutivo read over
    // the window's data sets `dados`). Sub-reports placed one below the other already shift.
    static void eventoFichaMatrizEspacoRegistroOperacao(TComponenteImpresso& c, bool mostra, const QStringList& dados);
    // The field's text in the first of the data sets that has the column; `padrao` when none has.
    static QString FindFieldValueAsString(const IContextoImpressao& contexto, const QStringList& dados, const QString& campo,
                                          const QString& padrao = {});
};

class TmrEventosRelatorioAgendaHelper {
public:
    // The identification column: 23.813 mm beside a fourth auxiliary column, 51.329 mm without.
    static void eventoAlterarLarguraDaColuna(TComponenteImpresso& c);
};
