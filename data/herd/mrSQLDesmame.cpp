// Weanings: the save with the sow's new state and place, the weaning lot and the litter's
// vaccinations that follow it, and the weaning lists and counts of the hub and the sow card.
#include "data/herd/mrCustomSQL.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "data/herd/ContextoGranja.h"
#include "core/sql/listas/LiteraisLista.h"
#include "data/herd/LiteraisRebanho.h"

#include <QDateTime>

using namespace LiteraisRebanho;

namespace {

// Values in TCamposSQL go into the statement as ready SQL text, so a missing value has to be this
// bare word, not a quoted string.
const QString kNULL = QStringLiteral("NULL");

// Negative counts are stored as zero: 7 gives "7", -3 gives "0".
QString contagem(int n) { return QString::number(n > 0 ? n : 0); }

}  // namespace

// Pairs each emrDesmame column with its value, already in SQL form. cdMovAnimais is passed through
// untouched, so the caller must hand over a movement key as digits or the word NULL. The
// automatico argument affects nothing but flGeradoAutomaticamente, the mark
// ExcluiDesmameAutomatico deletes by.
TCamposSQL TmrCustomSQL::CamposDesmame(const TDesmame& d, const QString& cdMovAnimais, bool automatico) const {
    return {{QStringLiteral("cdDesmame"), CodigoSQL(d.cdDesmame)},
            {QStringLiteral("cdMovAnimais"), cdMovAnimais},
            {QStringLiteral("cdEmpresa"), CodigoSQL(d.cdEmpresa)},
            {QStringLiteral("cdMatriz"), CodigoSQL(d.cdMatriz)},
            {QStringLiteral("cdLote"), CodigoOuNulo(d.cdLote)},
            {QStringLiteral("dtRegistro"), getFormatedDateTime(QDateTime::currentDateTime())},
            {QStringLiteral("dtDesmame"), getFormatedDate(d.dtDesmame)},
            {QStringLiteral("nuDesmamado"), contagem(d.nuDesmamado)},
            {QStringLiteral("nuDesclassificado"), contagem(d.nuDesclassificado)},
            {QStringLiteral("nuRecebido"), contagem(d.nuRecebido)},
            {QStringLiteral("nuDoado"), contagem(d.nuDoado)},
            {QStringLiteral("nuMorto"), contagem(d.nuMorto)},
            {QStringLiteral("PesoLeitegada"), PositivoOuNulo(*this, d.PesoLeitegada)},
            {QStringLiteral("PesoMatriz"), PositivoOuNulo(*this, d.PesoMatriz)},
            {QStringLiteral("EspessuraToucinhoMatriz"), PositivoOuNulo(*this, d.EspessuraToucinhoMatriz)},
            {QStringLiteral("Obs"), TextoOuNulo(*this, d.Obs)},
            {QStringLiteral("cdCobertura"), CodigoOuNulo(d.cdCobertura)},
            {QStringLiteral("flDesmameParcial"), d.parcial ? QStringLiteral("'S'") : QStringLiteral("'N'")},
            {QStringLiteral("Ciclo"), CodigoOuNulo(d.Ciclo)},
            {QStringLiteral("flGeradoAutomaticamente"), automatico ? QStringLiteral("'S'") : QStringLiteral("'N'")},
            {QStringLiteral("cdSala"), CodigoOuNulo(d.cdSala)},
            {QStringLiteral("nuBaia"), TextoOuNulo(*this, d.nuBaia)},
            {QStringLiteral("flPalm"), MarcaOrigem(d.marcaOrigem)},
            {QStringLiteral("ScoreCorporal"), d.ScoreCorporal ? QString::number(*d.ScoreCorporal) : kNULL}};
}

// Writes a new weaning in dependency order: the animal movement first, because the weaning row
// stores its key, then the row, then the sow, the lot and the report, which are worked out from
// the stored row. d.cdDesmame must already hold the new key, since the movement refers to it
// before the row exists. Returns the movement's key, or the word NULL when no piglet was weaned.
QString TmrCustomSQL::GravaDesmame(TvdQuery& query, const TDesmame& d) {
    const QString desmame = CodigoSQL(d.cdDesmame);
    QString cdMovAnimais = kNULL;
    // A weaning with no piglets moves nothing into the lot, so it gets no movement and its row
    // keeps NULL in cdMovAnimais.
    if (d.nuDesmamado > 0) {
        // the litter leaves the farrowing unit into the weaning lot
        TMovimentoAnimais mov;
        mov.flTipo = QString(QLatin1Char(TipoMovimento::Desmame));
        mov.cdFase = QString::number(Fase::Maternidade);
        mov.cdLote = CodigoOuNulo(d.cdLote);
        mov.dtMovimentacao = d.dtDesmame;
        mov.qtAnimais = d.nuDesmamado;
        // Without a positive litter weight, Peso keeps the default of TMovimentoAnimais instead of
        // recording zero.
        if (d.PesoLeitegada > 0) mov.Peso = d.PesoLeitegada;
        mov.dtNascimento = d.dtMediaNascimento;
        // The link runs both ways: the movement names the weaning here, and the weaning names the
        // movement through cdMovAnimais.
        mov.cdRelacionado = desmame;
        if (!d.ObsLote.trimmed().isEmpty()) mov.Obs = d.ObsLote;
        mov.cdSalaLote = CodigoOuNulo(d.cdSalaLote);
        mov.cdSalaLote2 = CodigoOuNulo(d.cdSalaLote2);
        cdMovAnimais = QString::number(InsereMovimentoAnimais(query, mov));
    }
    // False marks the row 'N' in flGeradoAutomaticamente, so a later ExcluiDesmameAutomatico on
    // the same covering leaves it in place.
    SQLInsert(query, QStringLiteral("emrDesmame"), CamposDesmame(d, cdMovAnimais, false));
    // Has to follow the insert: the vaccination step inside looks up the weaning date in
    // emrDesmame. The mode 'I' means the sow is updated whatever the empty date says.
    AtualizaSituacaoMatrizDesmame(query, d, QDate(), QLatin1Char('I'));
    // Also reads emrDesmame, so it comes after the insert. A weaning in cycle 3 feeds the report
    // row of cycle 4.
    AtualizaDesmameRelatorio(query, d.cdMatriz);
    return cdMovAnimais;
}

// Sets the sow's state after a weaning, then the lot's state, then the litter's vaccinations. It
// serves both a new weaning and an altered one; proximoEvento matters only when modo is 'A'.
// Skipping the sow's update does not skip the lot and vaccination steps below it.
void TmrCustomSQL::AtualizaSituacaoMatrizDesmame(TvdQuery& query, const TDesmame& d, const QDate& proximoEvento, QChar modo) {
    // A final weaning gives 'V' and ends the nurse sow mark. A partial one keeps the sow at 'L'
    // and may keep the mark.
    QString estado = QStringLiteral("V"), maeDeLeite = QStringLiteral("N");
    // The partial test comes first: a sow covered during lactation that still has piglets after a
    // partial weaning stays 'L', and becomes 'G' only through a final one.
    if (d.parcial) {
        estado = QStringLiteral("L");
        if (d.maeDeLeite) maeDeLeite = QStringLiteral("S");
    } else if (d.cobertaNaLactacao) {
        estado = QStringLiteral("G");
    }
    // an altered weaning that later events follow leaves the sow as those events set her
    if (!(modo == QLatin1Char('A') && DataInformada(proximoEvento)))
        SQLUpdate(
            query, QStringLiteral("emrMatriz"),
            {{QStringLiteral("flEstadoReprodutivo"), getFormatedString(estado)},
             {QStringLiteral("flMaeDeLeite"), getFormatedString(maeDeLeite)},
             {QStringLiteral("flLactanteCoberta"), QStringLiteral("'N'")},
             {QStringLiteral("cdSala"), CodigoOuNulo(d.cdSala)},
             {QStringLiteral("nuBaia"), TextoOuNulo(*this, d.nuBaia)}},
            {{QStringLiteral("cdEmpresa"), CodigoSQL(vdAplicacao.GetEmpresa())}, {QStringLiteral("cdMatriz"), CodigoSQL(d.cdMatriz)}});
    // What remains concerns the weaning lot, so a weaning without one ends here, with no
    // vaccinations carried over.
    if (!CodigoInformado(d.cdLote)) return;
    // Applies where flSPS is D, to partial and final weanings alike. A lot already in state 'F' is
    // not brought back to '2'.
    if (ContextoGranja.flSPS.trimmed() == QLatin1String("D") && RetornaSituacaoLote(query, d.cdLote) != QLatin1String("F"))
        SQLUpdate(query, QStringLiteral("emrLote"), {{QStringLiteral("flSituacao"), QStringLiteral("'2'")}},
                  {{QStringLiteral("cdLote"), CodigoSQL(d.cdLote)}});
    // A partial weaning leaves the vaccinations untouched; they are tied to the lot once the
    // litter is finally weaned.
    if (!d.parcial) AtualizaVacinasDesmame(query, d.cdMatriz, d.cdLote, d.cdCobertura);
}

// Writes cdLote on the sow's vaccination rows that fall between farrowing and weaning. An empty
// cdLote is how ExcluiDesmameRegistrado takes the lot off again. The covering's weaning row must
// exist when this runs, because the end of the period is read from it. Example: farrowing on 1
// March, partial weaning on 15 March and final on 22 March give the period 1 to 22 March, since
// the ordering puts the final one first.
void TmrCustomSQL::AtualizaVacinasDesmame(TvdQuery& query, const QString& cdMatriz, const QString& cdLote, const QString& cdCobertura) {
    // the litter's time in the farrowing unit: from the farrowing to the covering's final
    // weaning (a partial one only when there is no final one yet)
    AbreTexto(query, {QStringLiteral("SELECT ") + GetSQLDateTimeToDate(QStringLiteral("P.dtInicioParto")) + QStringLiteral(" as dtParto, ") +
                          GetSQLDateTimeToDate(QStringLiteral("D.dtDesmame")) + QStringLiteral(" as dtDesmame"),
                      QStringLiteral(" FROM EMRPARTO AS P"), QStringLiteral("INNER JOIN EMRDESMAME AS D ON D.cdCobertura = P.cdCobertura"),
                      QStringLiteral("WHERE P.CDCOBERTURA = ") + CodigoSQL(cdCobertura),
                      QStringLiteral("ORDER BY IIF(D.flDesmameParcial = 'S', 1, 0), D.dtDesmame DESC, D.cdDesmame DESC")});
    // With no farrowing joined to a weaning there is no period to search, so no vaccination is
    // changed.
    if (query.IsEmpty()) {
        query.Close();
        return;
    }
    // Both dates are turned into SQL text before the Close, because the same query object then
    // runs the update.
    const QString parto = getFormatedDate(query.FieldByName(QStringLiteral("dtParto")).AsDate());
    const QString desmame = getFormatedDate(query.FieldByName(QStringLiteral("dtDesmame")).AsDate());
    query.Close();
    const QString lote = CodigoOuNulo(cdLote), matriz = CodigoSQL(cdMatriz);
    // Access updates through a joined UPDATE, the other databases through MERGE. The two
    // statements carry the same conditions on company, phase, sow, vaccine type and period, so a
    // change to one belongs in the other.
    if (TipoBanco() == TvdDBType::vddbtypeMSAccess) {
        ExecutaTexto(query, {QStringLiteral("UPDATE (emrLancamentoVacina AS LV"),
                             QStringLiteral("INNER JOIN emrLancamentoVacinaAnimal AS LVA ON LV.cdLancamentoVacina = LVA.cdLancamentoVacina)"),
                             QStringLiteral("SET LVA.cdLote =") + lote, QStringLiteral("WHERE LV.") + FiltroEmpresa(),
                             QStringLiteral("AND LV.cdFase = 2"), QStringLiteral("AND LVA.cdMatriz = ") + matriz,
                             QStringLiteral("AND LVA.flMaternidadeTipoVacina IN ('L','A')"),
                             QStringLiteral("AND LV.dtLancamento <= ") + desmame, QStringLiteral("AND LV.dtLancamento >= ") + parto});
        return;
    }
    // The MERGE has no branch for unmatched rows, so it never inserts a vaccination. The cast to
    // date drops the time of day: an entry made at 14:30 on the weaning day still falls inside the
    // period.
    ExecutaTexto(query, {QStringLiteral("MERGE INTO emrLancamentoVacinaAnimal AS LVA USING emrLancamentoVacina AS LV "),
                         QStringLiteral("ON LV.cdLancamentoVacina = LVA.cdLancamentoVacina"), QStringLiteral("AND LV.") + FiltroEmpresa(),
                         QStringLiteral("AND LV.cdFase = 2"), QStringLiteral("AND LVA.cdMatriz = ") + matriz,
                         QStringLiteral("AND LVA.flMaternidadeTipoVacina IN ('L','A')"),
                         QStringLiteral("AND cast(LV.dtLancamento as date) <= ") + desmame,
                         QStringLiteral("AND cast(LV.dtLancamento as date) >= ") + parto, QStringLiteral("WHEN MATCHED THEN"),
                         QStringLiteral("UPDATE SET LVA.cdLote =") + lote});
}

// Tells whether a farrowing's litter counts as weaned. No final weaning gives 0, and one marked
// 'N' in flGeradoAutomaticamente gives 1. An automatic one gives 0 while the sow is active, still
// in that farrowing's cycle, and the farrowing is her latest of the cycle. With nuCiclos 3 and
// Ciclo 3 the answer is therefore false; once nuCiclos is 4 it is true.
bool TmrCustomSQL::VerificaDesmameParto(TvdQuery& query, const QString& cdParto) {
    // P2 holds the highest cdParto of each sow and cycle, so P2.Codigo is non-null just when the
    // farrowing asked about is that one. The join to emrDesmame takes 'N' in flDesmameParcial,
    // which keeps partial weanings from counting.
    AbreTexto(query, {QStringLiteral("SELECT IIF(D.cdDesmame IS NULL, 0, "), QStringLiteral("   IIF(D.flGeradoAutomaticamente='N',1,"),
                      QStringLiteral("     IIF((M.nuCiclos = P.Ciclo) AND (P2.Codigo IS NOT NULL) AND (M.flSituacao = 'A'), 0, 1) "),
                      QStringLiteral("           )) AS JahDesmamou"),
                      QStringLiteral(", D.dtDesmame"), QStringLiteral("FROM ((emrParto AS P "),
                      QStringLiteral("LEFT JOIN emrMatriz AS M ON M.cdMatriz = P.cdMatriz)"),
                      QStringLiteral("LEFT JOIN emrDesmame AS D ON ((D.cdCobertura = P.cdCobertura) and (D.flDesmameParcial = 'N')))"),
                      QStringLiteral("LEFT JOIN (SELECT MAX(cdParto) AS Codigo, cdMatriz, Ciclo FROM emrParto GROUP BY cdMatriz, Ciclo) AS P2"),
                      QStringLiteral("ON P.cdParto = P2.Codigo AND P.cdMatriz = P2.cdMatriz AND P.Ciclo = P2.Ciclo"),
                      QStringLiteral("WHERE P.cdParto = ") + CodigoSQL(cdParto)});
    // The query stays open on the row, so dtDesmame can still be read from it after the call.
    return !query.IsEmpty() && query.FieldByName(QStringLiteral("JahDesmamou")).AsInteger() == 1;
}

// Lists weanings newest first and leaves the query open for the caller to read; the result tells
// whether there is a row. An empty code or date leaves its filter out. The inner joins drop a
// weaning whose covering has no farrowing.
bool TmrCustomSQL::RetornaDesmames(TvdQuery& query, const QString& cdMatriz, const QDate& dtInicial, const QDate& dtFinal,
                                   const QString& cdFuncionario, const QString& cdLote) {
    // The divisor falls back to 1 when no piglet was weaned, which avoids a division by zero: 72
    // over 12 piglets gives 6. In TipoDesmame the partial test wins, so a partial weaning of zero
    // piglets reads PARCIAL, not NULO. The room name comes from the animal movement, so it is null
    // for a weaning that has none.
    QStringList l{QStringLiteral("SELECT distinct D.*, D.PesoLeitegada/IIF(D.nuDesmamado>0,D.nuDesmamado,1) AS PesoLeitao,"),
                  QStringLiteral("P.dtMediaNascimento, M.Id1 AS Matriz, F.nmFuncionario, L.nmLote,"),
                  QStringLiteral("IIF(D.flDesmameParcial='S','PARCIAL',IIF(D.nuDesmamado=0,'NULO','Normal')) AS TipoDesmame,"),
                  QStringLiteral("C.flMaeDeLeite, S.nmSala as nmLocalizacao"), QStringLiteral("FROM (((((((emrMatriz AS M "),
                  QStringLiteral("INNER JOIN emrDesmame AS D ON D.cdMatriz = M.cdMatriz)"),
                  QStringLiteral("INNER JOIN emrParto AS P ON D.cdCobertura = P.cdCobertura)"),
                  QStringLiteral("INNER JOIN emrCobertura AS C ON P.cdcobertura = C.cdCobertura)"),
                  QStringLiteral("LEFT JOIN emrLote AS L ON D.cdLote = L.cdLote)"),
                  QStringLiteral("LEFT JOIN emrFuncionario AS F ON D.cdFuncionario = F.cdFuncionario)"),
                  QStringLiteral("LEFT JOIN emrmovanimais AS MV ON (MV.cdMovAnimais = D.cdMovAnimais and MV.flTipo = 'D'))"),
                  QStringLiteral("LEFT JOIN emrSala AS S ON MV.cdSalaLote = S.cdSala)"), QStringLiteral("WHERE M.") + FiltroEmpresa()};
    if (CodigoInformado(cdMatriz)) l << QStringLiteral("AND M.cdMatriz =") + CodigoSQL(cdMatriz);
    if (CodigoInformado(cdFuncionario)) l << QStringLiteral("AND D.cdFuncionario=") + CodigoSQL(cdFuncionario);
    if (CodigoInformado(cdLote)) l << QStringLiteral("AND D.cdLote =") + CodigoSQL(cdLote);
    // Both ends of the period are included.
    if (DataInformada(dtInicial)) l << QStringLiteral("AND D.dtDesmame >= ") + getFormatedDate(dtInicial);
    if (DataInformada(dtFinal)) l << QStringLiteral("AND D.dtDesmame <= ") + getFormatedDate(dtFinal);
    // cdDesmame settles the order of weanings that share a date and sow.
    l << QStringLiteral(" ORDER BY D.dtDesmame desc, M.ID1, D.cdDesmame DESC");
    AbreTexto(query, l);
    return !query.IsEmpty();
}

namespace {

// The optional filters the four weaning counts share, in their order.
void filtrosContagem(const TmrCustomSQL& s, QStringList& l, const TFiltroDesmames& f) {
    // Each condition relies on the aliases D, P, M and C that quadroContagem sets up, and starts
    // with AND because that text already ends inside a WHERE.
    if (TmrCustomSQL::DataInformada(f.dtInicial)) l << QStringLiteral("AND D.dtDesmame >=") + s.getFormatedDate(f.dtInicial);
    if (TmrCustomSQL::DataInformada(f.dtFinal)) l << QStringLiteral("AND D.dtDesmame <=") + s.getFormatedDate(f.dtFinal);
    if (CodigoInformado(f.cdMatriz)) l << QStringLiteral("AND D.cdMatriz = ") + TmrCustomSQL::CodigoSQL(f.cdMatriz);
    if (CodigoInformado(f.cdLote)) l << QStringLiteral("AND D.cdLote = ") + TmrCustomSQL::CodigoSQL(f.cdLote);
    // The room is the one of the farrowing, not the cdSala stored on the weaning.
    if (CodigoInformado(f.cdSala)) l << QStringLiteral("AND P.cdSala = ") + TmrCustomSQL::CodigoSQL(f.cdSala);
    if (!f.racas.trimmed().isEmpty()) l << QStringLiteral("AND M.cdRaca in (") + TmrCustomSQL::ListaCodigosSQL(f.racas) + QStringLiteral(")");
    if (CodigoInformado(f.Ciclo)) l << QStringLiteral("AND C.Ciclo = ") + TmrCustomSQL::CodigoSQL(f.Ciclo);
}

// The common start of the four counts. It ends in the company condition, so the callers can append
// nothing but further AND conditions. A weaning without a covering is left out by the inner join,
// while one without a farrowing or sow row still counts.
QStringList quadroContagem() {
    return {QStringLiteral("SELECT COUNT(D.cdDesmame) AS Quant"),
            QStringLiteral("FROM ((emrDesmame AS D INNER JOIN emrCobertura AS C ON D.cdCobertura = C.cdCobertura)"),
            QStringLiteral("LEFT JOIN emrMatriz as M on M.cdMatriz = D.cdMatriz)"),
            QStringLiteral("LEFT JOIN emrParto AS P ON D.cdCobertura  = P.cdCobertura "), QStringLiteral("WHERE D.") + FiltroEmpresa()};
}

// Closes whatever the query held before, which lets the counts run one after another on a single
// query object. The statement must name its result Quant.
int abreContagem(TvdQuery& query, const QStringList& l) {
    query.Close();
    query.SQL() = l;
    query.Open();
    return query.IsEmpty() ? 0 : static_cast<int>(query.FieldByName(QStringLiteral("Quant")).AsInteger());
}

}  // namespace

// Counts final weanings with at least one piglet, on one side of the covering's nurse sow mark.
// The mark is compared with 'S' or 'N', so a covering where it is null falls on neither side.
int TmrCustomSQL::ContaDesmamesComuns(TvdQuery& query, const TFiltroDesmames& f, bool maesDeLeite) {
    QStringList l = quadroContagem();
    l << QStringLiteral("AND D.nuDesmamado > 0 AND D.flDesmameParcial = 'N'")
      << (maesDeLeite ? QStringLiteral("AND C.flMaeDeLeite = 'S'") : QStringLiteral("AND C.flMaeDeLeite = 'N'"));
    filtrosContagem(*this, l, f);
    return abreContagem(query, l);
}

// Sets no condition on nuDesmamado, so final weanings of zero piglets are included. These totals
// overlap with those of ContaDesmamesComuns and ContaDesmamesNulos when those are asked for nurse
// sows, so they must not be added together.
int TmrCustomSQL::ContaDesmamesMaesDeLeite(TvdQuery& query, const TFiltroDesmames& f) {
    QStringList l = quadroContagem();
    l << QStringLiteral("AND D.flDesmameParcial = 'N' AND C.flMaeDeLeite = 'S'");
    filtrosContagem(*this, l, f);
    return abreContagem(query, l);
}

// Counts partial weanings with at least one piglet, choosing the period by their own date or by
// the date of the litter's final weaning. In the second form the shared filters are not applied,
// and both dates of f must be given because they are written without a test.
int TmrCustomSQL::ContaDesmamesParciais(TvdQuery& query, const TFiltroDesmames& f, bool parciaisDeDesmamadas, bool somenteMaesDeLeite) {
    QStringList l = quadroContagem();
    l << QStringLiteral("AND D.nuDesmamado > 0 AND D.flDesmameParcial = 'S'");
    // When false there is no condition on the mark at all, unlike the other counts, which then ask
    // for 'N'.
    if (somenteMaesDeLeite) l << QStringLiteral("AND C.flMaeDeLeite = 'S'");
    // Example for a period of June: a partial weaning on 25 May whose litter was finally weaned on
    // 2 June counts here, but not in the other branch.
    if (parciaisDeDesmamadas) {
        // partial weanings of the litters finally weaned in the period, whenever they were
        l << QStringLiteral("   AND D.cdCobertura in (SELECT D2.cdCobertura FROM emrDesmame as D2")
          << QStringLiteral("WHERE D2.cdCobertura = D.cdCobertura") << QStringLiteral("AND D2.flDesmameParcial = 'N'")
          << QStringLiteral("AND D2.dtDesmame >=") + getFormatedDate(f.dtInicial)
          << QStringLiteral("AND D2.dtDesmame <=") + getFormatedDate(f.dtFinal) << QStringLiteral(")");
    } else {
        filtrosContagem(*this, l, f);
    }
    return abreContagem(query, l);
}

// Final weanings where nothing was weaned; a null count is treated like zero.
int TmrCustomSQL::ContaDesmamesNulos(TvdQuery& query, const TFiltroDesmames& f, bool maesDeLeite) {
    QStringList l = quadroContagem();
    l << QStringLiteral("AND (D.nuDesmamado = 0 OR D.nuDesmamado IS NULL) AND D.flDesmameParcial = 'N'")
      << (maesDeLeite ? QStringLiteral("AND C.flMaeDeLeite = 'S'") : QStringLiteral("AND C.flMaeDeLeite = 'N'"));
    filtrosContagem(*this, l, f);
    return abreContagem(query, l);
}

// Fills the query with the weaning report and leaves it open. The four totals are worked out first
// and repeated as constants on each row, so a listing with no rows shows no totals either. They
// depend on f and the two flags: cdEntidade, cdCruzamento and cdGrupoCobertura narrow the rows
// without changing the totals.
void TmrCustomSQL::RetornaFichaDesmames(TvdQuery& query, const TFiltroDesmames& f, const QString& cdEntidade,
                                        const QString& cdCruzamento, const QString& ordem, bool parciaisDeDesmamadas,
                                        bool somenteMaesDeLeite, const QString& cdGrupoCobertura) {
    // The counts use the same query object as the listing, so they have to finish before it is
    // opened.
    const int comuns = ContaDesmamesComuns(query, f, somenteMaesDeLeite);
    const int maes = ContaDesmamesMaesDeLeite(query, f);
    const int parciais = ContaDesmamesParciais(query, f, parciaisDeDesmamadas, somenteMaesDeLeite);
    const int nulos = ContaDesmamesNulos(query, f, somenteMaesDeLeite);

    // the farrowing keeps the litter's born, received and donated piglets; its dead ones are
    // kept on the weaning
    const auto origem = [](const char* c) { return QLatin1String(qstrcmp(c, "nuMorto") == 0 ? "DE." : "P.") + QLatin1String(c); };
    // The numeric twin of each shown count, with zero for a partial weaning so that sums work. For
    // nuVivo it gives IIF(DE.flDesmameParcial='S',0,P.nuVivo) AS nuVivoAux.
    const auto auxiliar = [&](const char* c) {
        return QStringLiteral("IIF(DE.flDesmameParcial='S',0,%1) AS %2Aux,").arg(origem(c), QLatin1String(c));
    };
    // a partial weaning shows no litter counts: the litter is counted once, at its final weaning
    const auto mostrado = [&](const char* c) {
        // The cast makes both outcomes of the IIF text, since the other one is a dash.
        return QStringLiteral("IIF(DE.flDesmameParcial='S','-',CAST(%1 AS VARCHAR(10))) AS %2,").arg(origem(c), QLatin1String(c));
    };
    QStringList l;
    // IdadeDesmame subtracts the movement's birth date, or the farrowing's mean one when that is
    // null, from the movement date. A weaning without a movement has no age.
    l << QStringLiteral("SELECT ") + RetornaIdentificacaoAnimal(QStringLiteral("MA"), QStringLiteral("RA")) +
             QStringLiteral(" AS Identificador, MA.cdMatriz,")
      << QStringLiteral("MA.ID1, MA.ID2, ") << QString::number(comuns) + QStringLiteral(" AS DesmamesComuns,")
      << QString::number(maes) + QStringLiteral(" AS DesmamesMaesLeite,") << QString::number(parciais) + QStringLiteral(" AS DesmamesParciais,")
      << QString::number(nulos) + QStringLiteral(" AS DesmamesNulos,") << QStringLiteral("CO.Ciclo, RA.nmRaca, DE.dtDesmame,")
      << QStringLiteral("MV.dtMovimentacao- iif(MV.dtNascimento is null, P.dtMediaNascimento, MV.dtNascimento) AS IdadeDesmame,");
    for (const char* c : {"nuVivo", "nuRecebido", "nuDoado", "nuMorto"}) l << auxiliar(c);
    for (const char* c : {"nuVivo", "nuRecebido", "nuDoado", "nuMorto"}) l << mostrado(c);
    // The tests for Tipo go in order: a final weaning of a nurse sow, a partial one, then one of
    // zero piglets. A nurse sow's final weaning with no piglets is thus labelled as nurse sow, not
    // as null.
    l << QStringLiteral("DE.nuDesmamado, DE.PesoLeitegada, LO.nmLote,") << QStringLiteral("FU.nmFuncionario,")
      << QStringLiteral("IIF((DE.flDesmameParcial <> 'S') AND (CO.flMaeDeLeite = 'S'),") + ComoTexto(TextoTraduzido(QStringLiteral("Mãe de leite"))) +
             QStringLiteral(",")
      << QStringLiteral("  IIF(DE.flDesmameParcial = 'S',") + ComoTexto(TextoTraduzido(QStringLiteral("Parcial"))) + QStringLiteral(",")
      << QStringLiteral("    IIF(DE.nuDesmamado = 0,") + ComoTexto(TextoTraduzido(QStringLiteral("Nulo"))) + QStringLiteral(",") +
             ComoTexto(QStringLiteral("''")) + QStringLiteral("))) AS Tipo,");
    // The columns before this end in a comma and FROM comes straight after, so what this adds must
    // close the list without a trailing comma.
    AcrescentaPesoToucinhoMatriz(l, QStringLiteral("DE"), 40, 55, 52);
    // The eight opening parentheses match the eight joins, nested the way Access requires. Another
    // join needs another parenthesis here.
    l << QStringLiteral("FROM") << QStringLiteral("((((((((emrDesmame AS DE LEFT JOIN emrMatriz AS MA ON DE.cdMatriz = MA.cdMatriz)")
      << QStringLiteral("LEFT JOIN emrParto AS P ON DE.cdCobertura = P.cdCobertura)")
      << QStringLiteral("LEFT JOIN emrCobertura AS CO ON DE.cdCobertura = CO.cdCobertura)")
      << QStringLiteral("LEFT JOIN emrLote AS LO ON DE.cdLote = LO.cdLote)")
      << QStringLiteral("LEFT JOIN emrFuncionario AS FU ON DE.cdFuncionario = FU.cdFuncionario)")
      << QStringLiteral("LEFT JOIN emrRaca AS RA ON MA.cdRaca = RA.cdRaca)")
      << QStringLiteral("LEFT JOIN emrMovAnimais AS MV ON DE.cdMovAnimais = MV.cdMovAnimais)")
      << QStringLiteral("LEFT JOIN emrGrupoCobertura AS GC ON CO.cdGrupoCobertura = GC.cdGrupoCobertura)")
      << QStringLiteral("WHERE MA.") + FiltroEmpresa();
    if (somenteMaesDeLeite) l << QStringLiteral("AND CO.flMaedeLeite = 'S'");
    // Lists the final weanings of the period together with the partial ones of litters finally
    // weaned in it, whatever the partial ones' dates. A null partial mark counts as final. Both
    // dates must be given, and the sow, breed and lot filters belong to the other branch.
    if (parciaisDeDesmamadas) {
        const QString inicio = getFormatedDate(f.dtInicial), fim = getFormatedDate(f.dtFinal);
        l << QStringLiteral("AND ((DE.flDesmameParcial = 'S'")
          << QStringLiteral("     AND DE.cdCobertura IN (SELECT D2.cdCobertura FROM emrDesmame AS D2")
          << QStringLiteral("       WHERE D2.flDesmameParcial = 'N' AND D2.dtDesmame >=") + inicio +
                 QStringLiteral(" AND D2.dtDesmame <=") + fim + QStringLiteral(")")
          << QStringLiteral(") OR ((DE.flDesmameParcial <> 'S' or DE.flDesmameParcial is null) and ( (DE.dtDesmame >=") + inicio +
                 QStringLiteral(")")
          << QStringLiteral("AND (DE.dtDesmame <=") + fim + QStringLiteral(")) )    )");
    } else {
        if (DataInformada(f.dtInicial)) l << QStringLiteral("AND DE.dtDesmame >= ") + getFormatedDate(f.dtInicial);
        if (DataInformada(f.dtFinal)) l << QStringLiteral("AND DE.dtDesmame <= ") + getFormatedDate(f.dtFinal);
        if (CodigoInformado(f.cdMatriz)) l << QStringLiteral("AND MA.cdMatriz = ") + CodigoSQL(f.cdMatriz);
        if (!f.racas.trimmed().isEmpty()) l << QStringLiteral("AND MA.cdRaca in (") + ListaCodigosSQL(f.racas) + QStringLiteral(")");
        if (CodigoInformado(f.cdLote)) l << QStringLiteral("AND DE.cdLote = ") + CodigoSQL(f.cdLote);
    }
    // From here on the filters hold in both branches.
    if (CodigoInformado(f.cdSala)) l << QStringLiteral("AND P.cdSala = ") + CodigoSQL(f.cdSala);
    if (CodigoInformado(f.Ciclo)) l << QStringLiteral("AND CO.Ciclo = ") + CodigoSQL(f.Ciclo);
    if (CodigoInformado(cdEntidade)) l << QStringLiteral("AND MA.cdEntidade = ") + CodigoSQL(cdEntidade);
    // The crossing is taken into account only when the system code is 12; elsewhere a given
    // cdCruzamento is ignored.
    if (CodigoInformado(cdCruzamento) && vdAplicacao.GetSistema() == QLatin1String("12"))
        l << QStringLiteral("AND CO.cdCruzamento = ") + CodigoSQL(cdCruzamento);
    if (CodigoInformado(cdGrupoCobertura)) l << QStringLiteral("AND GC.cdGrupoCobertura = ") + CodigoSQL(cdGrupoCobertura);
    // The caller's order is joined into the statement as text, so it goes through OrdemVerificada
    // first. Ending with cdDesmame keeps rows that tie in a fixed order.
    l << QStringLiteral("ORDER BY ") + (ordem.trimmed().isEmpty() ? QString() : ListaSQL::OrdemVerificada(ordem) + QStringLiteral(", ")) +
             QStringLiteral("DE.cdDesmame");
    AbreTexto(query, l);
}
