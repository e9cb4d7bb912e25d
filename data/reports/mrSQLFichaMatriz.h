#pragma once
// The sow card: one line per event of each sow (coverings with their farrowing and
// weanings, the occurrences of the covering, the skipped heats), her exit, her lifetime
// totals and averages, the forecasts of a gestating sow and the farrowing-kind box; and the
// three lists printed with it (vaccinations, piglet deaths of her litters, vaccinations the
// work schedule foresees).
//
// The sows come as a comma list of codes, each checked as a code, or as the select of the
// sow-card group written by SelecaoGrupo(); any other text is refused before it becomes SQL.
#include <QDate>
#include <QString>
#include <QStringList>

class TvdQuery;

class TmrSQLFichaMatriz {
public:
    // The sows of the farm's sow-card group (emrGrupoFichaMatriz), as the card takes them.
    static QString SelecaoGrupo();
    // The sows as they enter an IN (...) condition; empty when the text is empty.
    static QString MatrizesSQL(const QString& codigosMatrizes);

    // Refills CobRel, FichaMatrizResumo and FichaMatriz and opens the card lines: the select
    // itself, or FichaMatriz ordered by page when two cards share a sheet. ultimosPartos keeps
    // the current cycle and the one before (two before for a gestating sow).
    static void GeraFichaMatriz(TvdQuery& query, const QString& codigosMatrizes, bool duasFichasPorFolha, bool ultimosPartos);
    // lbCruzamento, cruzamento and lbInformacoes (the title of the box for the next event),
    // each line ending with a comma: the select list goes on after them.
    static void AdicionaColunasInformacoesFichaMatriz(QStringList& linhas);
    static void AdicionaColunasInformacoesFichaMatriz(TvdQuery& query);
    // "Marque com um X o tipo de parto: " and the six farrowing kinds, numbered.
    static QString TextoTiposParto();

    // Vaccines and medicines used on the sows, by group order and date.
    static void RetornaVacinacoesMatriz(QStringList& linhas, const QString& codigosMatrizes);
    static void AbreVacinacoesMatriz(TvdQuery& query, const QString& codigosMatrizes);
    // Piglet deaths in the farrowing unit of the sows' litters, with the age at death.
    static void RetornaMortesLeitoesMatriz(TvdQuery& query, const QString& codigosMatrizes, bool ultimosPartos);
    // The vaccinations of the work schedule counted from the reference date; tiposAnimal is
    // a comma list of animal kinds of the schedule ('M', 'G', 'G1', ...), empty for all.
    static void RetornaPrevisaoVacinasMatriz(TvdQuery& query, const QString& tiposAnimal, const QDate& dataReferencia);
};
