// Weanings as the weaning form records, alters and excludes them: the movement pair that carries
// the piglets into the weaning lot, the lots' stock replays, the maternity movements standing for
// typed received and donated piglets, the sow's state and the lot room list.
#include "data/herd/mrCustomSQL.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/Fases.h"
#include "data/herd/ContextoGranja.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/listas/LiteraisLista.h"
#include "data/herd/LiteraisRebanho.h"

using namespace LiteraisRebanho;

namespace {

// Besides being written into statements, this is the mark RegistraDesmame and
// ExcluiDesmameRegistrado compare against to know that a weaning has no movement.
const QString kNULL = QStringLiteral("NULL");

bool sistemaD() { return ContextoGranja.flSPS.trimmed() == QLatin1String("D"); }

// A null field becomes an empty string, and trimming lets keys be compared with trimmed arguments.
QString texto(const TvdField& f) { return f.IsNull() ? QString() : f.AsString().trimmed(); }

}  // namespace

namespace {

// The weaning's exit from maternity into the lot (the entry is written beside it).
TMovimentoAnimais movimentoDesmame(const TmrCustomSQL& s, const TDesmame& d) {
    // Holds the same fields as the movement GravaDesmame builds for a new weaning. The two must
    // stay in step, or an altered weaning would leave a different movement from a newly entered
    // one.
    TMovimentoAnimais mov;
    mov.flTipo = QString(QLatin1Char(TipoMovimento::Desmame));
    mov.cdFase = QString::number(Fase::Maternidade);
    mov.cdLote = TmrCustomSQL::CodigoOuNulo(d.cdLote);
    mov.dtMovimentacao = d.dtDesmame;
    mov.qtAnimais = d.nuDesmamado;
    if (d.PesoLeitegada > 0) mov.Peso = d.PesoLeitegada;
    mov.dtNascimento = d.dtMediaNascimento;
    mov.cdRelacionado = TmrCustomSQL::CodigoSQL(d.cdDesmame);
    if (!d.ObsLote.trimmed().isEmpty()) mov.Obs = d.ObsLote;
    mov.cdSalaLote = TmrCustomSQL::CodigoOuNulo(d.cdSalaLote);
    mov.cdSalaLote2 = TmrCustomSQL::CodigoOuNulo(d.cdSalaLote2);
    Q_UNUSED(s);
    return mov;
}

}  // namespace

// Adds up the piglets a farrowing received, or gave away when recebidos is false. Passing
// cdDesmame leaves out the movements that weaning itself created. With movements of 3 (no
// weaning), 2 (weaning 5) and 4 (weaning 7), passing 5 gives 7.
int TmrCustomSQL::RetornaMovimentosMaternidadeParto(TvdQuery& query, const QString& cdParto, const QString& cdDesmame,
                                                    bool recebidos) {
    QStringList l{QStringLiteral("SELECT SUM(qtAnimais) AS Quantidade FROM emrMovMaternidade"),
                  QStringLiteral("WHERE ") + (recebidos ? QStringLiteral("cdPartoDestino = ") : QStringLiteral("cdPartoOrigem = ")) +
                      CodigoSQL(cdParto)};
    // The IS NULL test is needed because comparing null with <> is not true in SQL, which would
    // drop the movements that belong to no weaning.
    if (CodigoInformado(cdDesmame))
        l << QStringLiteral("AND (cdDesmame IS NULL OR cdDesmame <> ") + CodigoSQL(cdDesmame) + QStringLiteral(")");
    AbreTexto(query, l);
    const TvdField f = query.FieldByName(QStringLiteral("Quantidade"));
    // SUM over no rows still returns one row, holding null, which is read here as zero.
    const int n = f.IsNull() ? 0 : static_cast<int>(f.AsInteger());
    query.Close();
    return n;
}

// True when the sow's latest covering is a different one from cdCobertura and is marked as made
// during lactation.
bool TmrCustomSQL::CobertaNaLactacao(TvdQuery& query, const QString& cdMatriz, const QString& cdCobertura) {
    // Newest date first, with the higher cycle deciding between coverings of the same day.
    AbreTexto(query, {QStringLiteral("SELECT ") + GetSQLTop() + QStringLiteral(" 1 cdCobertura, flCobertaNaLactacao FROM emrCobertura"),
                      QStringLiteral("WHERE cdMatriz = ") + CodigoSQL(cdMatriz), QStringLiteral("ORDER BY dtCobertura DESC, Ciclo DESC")});
    const bool r = !query.IsEmpty() && texto(query.FieldByName(QStringLiteral("cdCobertura"))) != cdCobertura.trimmed() &&
                   texto(query.FieldByName(QStringLiteral("flCobertaNaLactacao"))) == QLatin1String("S");
    query.Close();
    return r;
}

// Builds a lot name from week and year. Week 7 of 2005 gives 072005 with four digits, 075 with one
// and 0705 otherwise; type 'A' puts the year first, as in 200507. The one-digit form merely drops
// the leading zero, so 2024 still gives 24.
QString TmrCustomSQL::NomeLoteSemana(int semana, int ano, int digitosAno, QChar tipo) {
    const QString s = QStringLiteral("%1").arg(semana, 2, 10, QLatin1Char('0'));
    QString a;
    if (digitosAno == 4) a = QString::number(ano);
    else if (digitosAno == 1) a = QString::number(ano % 100);
    else a = QStringLiteral("%1").arg(ano % 100, 2, 10, QLatin1Char('0'));
    return tipo == QLatin1Char('A') ? a + s : s + a;
}

// Looks a lot up by its exact name within the company. When there is none, both output strings are
// emptied, so no earlier value survives in them.
bool TmrCustomSQL::RetornaLoteNome(TvdQuery& query, const QString& nmLote, QString& cdLote, QString& situacao) {
    AbreTexto(query, {QStringLiteral("SELECT cdLote, flSituacao FROM emrLote"), QStringLiteral("WHERE ") + FiltroEmpresa(),
                      QStringLiteral("AND nmLote = ") + TextoSQL(nmLote)});
    const bool achou = !query.IsEmpty();
    cdLote = achou ? texto(query.FieldByName(QStringLiteral("cdLote"))) : QString();
    situacao = achou ? texto(query.FieldByName(QStringLiteral("flSituacao"))) : QString();
    query.Close();
    return achou;
}

// Builds the statement for a room list with the lot's balance in each room, without running it.
// The balances are summed in a subquery and left-joined, so rooms the lot never used still appear,
// with zero.
void TmrCustomSQL::RetornaSalasSaldo(QStringList& sql, const QString& fase, const QString& cdLote, const QString& cdEmpresa,
                                     bool somentePositivos) {
    sql.clear();
    const QString f = fase.trimmed();
    // Phase 2 is looked up as phase 0 in the movements, while the rooms themselves are still
    // chosen by phase 2. Hence p for stock and f for rooms.
    const QString p = f == QLatin1String("2") ? QStringLiteral("0") : f;
    const QString lote = cdLote.trimmed();
    sql << QStringLiteral("SELECT S.cdSala, S.nuSala, S.nuSala AS Codigo, S.nmSala ,S.nmSala AS Nome,") +
               GetSQLCoalesce(QStringLiteral("SS.saldoSalaLote"), QStringLiteral("0")) + QStringLiteral(" as saldoSalaLote")
        << QStringLiteral("FROM emrSala S LEFT JOIN (") << QStringLiteral("SELECT MV.cdSalaLote, SUM(qtAnimais) AS SaldoSalaLote")
        << QStringLiteral("FROM emrMovAnimais MV LEFT JOIN emrLote LO ON MV.cdLote = LO.cdLote")
        << QStringLiteral("WHERE MV.") + FiltroEmpresa();
    if (!lote.isEmpty() && p != QLatin1String("0")) sql << QStringLiteral("AND MV.cdFase > 2");
    if (!f.isEmpty()) {
        const QString h = ContextoGranja.flHospital.trimmed();
        const QString faseSQL = CodigoSQL(p);
        // Unless flHospital is N or V, or the phase is 8, movements of lots in state 'H' also
        // count, whatever their phase.
        if (h != QLatin1String("N") && h != QLatin1String("V") && f != QLatin1String("8"))
            sql << QStringLiteral("AND ((LO.flSituacao = 'H') OR (MV.cdFase = ") + faseSQL + QStringLiteral("))");
        else
            sql << QStringLiteral("AND MV.cdFase = ") + faseSQL;
    }
    // Without a lot the code -9999 stands in, so the condition stays and the balances of all lots
    // are not added together.
    sql << QStringLiteral("AND MV.cdLote=") + (lote.isEmpty() ? QStringLiteral("-9999") : CodigoSQL(lote))
        << QStringLiteral("GROUP BY MV.cdSalaLote") << QStringLiteral(") SS ON SS.cdSalaLote = S.cdSala");
    QStringList condicoes;
    const qint64 empresa = vdAplicacao.GetEmpresa().toLongLong();
    // Two lot codes worked out from the company override the requested phase. For company 3 they
    // are 5 - 18 = -13, which lists rooms of phase 9, and -3 - 2000 = -2003, which lists phase 7.
    if (!lote.isEmpty() && lote.toLongLong() == 5 - 6 * empresa) condicoes << QStringLiteral("(S.cdFase = 9)");
    else if (!lote.isEmpty() && lote.toLongLong() == -empresa - 2000) condicoes << QStringLiteral("(S.cdFase = 7)");
    else if (!f.isEmpty() && f != QLatin1String("8")) condicoes << QStringLiteral("(S.cdFase = ") + CodigoSQL(f) + QLatin1Char(')');
    if (!cdEmpresa.trimmed().isEmpty()) condicoes << QStringLiteral("S.cdEmpresa = ") + CodigoSQL(cdEmpresa);
    if (somentePositivos) condicoes << GetSQLCoalesce(QStringLiteral("SS.saldoSalaLote"), QStringLiteral("0")) + QStringLiteral(" > 0");
    // The first condition present opens the WHERE and the others follow with AND, so with none the
    // statement has no WHERE at all.
    for (int i = 0; i < condicoes.size(); ++i) sql << (i == 0 ? QStringLiteral("WHERE ") : QStringLiteral("AND ")) + condicoes.at(i);
    sql << QStringLiteral("ORDER BY S.nuSala");
}

namespace {

// The maternity movements a weaning created, taken back from their litters' counters.
void excluiMovimentosDesmame(TmrCustomSQL& s, TvdQuery& query, const QString& cdDesmame, const QString& cdParto) {
    // Ties each side of a movement to its counter on the farrowing: piglets that left count in
    // nuDoado, those that came in nuRecebido.
    struct TLado {
        const char *coluna, *contador;
    };
    for (const TLado& l : {TLado{"cdPartoOrigem", "nuDoado"}, TLado{"cdPartoDestino", "nuRecebido"}}) {
        query.Close();
        // One row per side is enough, because gravaMovimentosDesmame writes at most one donation
        // and one receipt for a weaning.
        query.SQL() = QStringList{QStringLiteral("SELECT cdMovMaternidade, qtAnimais FROM emrMovMaternidade"),
                                  QStringLiteral("WHERE cdDesmame = ") + TmrCustomSQL::CodigoSQL(cdDesmame) + QStringLiteral(" AND ") +
                                      QLatin1String(l.coluna) + QStringLiteral(" = ") + TmrCustomSQL::CodigoSQL(cdParto)};
        query.Open();
        if (query.IsEmpty()) {
            query.Close();
            continue;
        }
        // Key and quantity are read before the Close, since the same query object runs the update
        // and the delete.
        const QString chave = query.FieldByName(QStringLiteral("cdMovMaternidade")).AsString().trimmed();
        const qint64 qt = query.FieldByName(QStringLiteral("qtAnimais")).AsInteger();
        query.Close();
        const QString contador = QLatin1String(l.contador);
        // The subtraction is done in the database on the current counter, with null taken as zero,
        // so it does not depend on a value read earlier.
        s.SQLUpdate(query, QStringLiteral("emrParto"),
                    {{contador, QStringLiteral("COALESCE(") + contador + QStringLiteral(", 0) - ") + QString::number(qt)}},
                    {{QStringLiteral("cdParto"), TmrCustomSQL::CodigoSQL(cdParto)}});
        s.SQLDelete(query, QStringLiteral("emrMovMaternidade"), {{QStringLiteral("cdMovMaternidade"), TmrCustomSQL::CodigoSQL(chave)}});
    }
}

// Creates the movements that stand for piglets typed on the weaning form. At most one is written
// per side, and each is then marked with the weaning so it can be found and undone later.
void gravaMovimentosDesmame(TmrCustomSQL& s, TvdQuery& query, const TGravacaoDesmame& g) {
    const TDesmame& d = g.desmame;
    // An alteration first undoes what the earlier save created; otherwise the old and new
    // quantities would both stand.
    if (g.modo == QLatin1Char('A')) excluiMovimentosDesmame(s, query, d.cdDesmame, g.cdParto);
    struct TLado {
        int quantidade;
        bool doacao;
    };
    // Only the part above the given minimum becomes a movement: 5 typed as donated with a minimum
    // of 3 writes a movement of 2. At or below the minimum that side is skipped.
    for (const TLado& l : {TLado{d.nuDoado - g.doadoMinimo, true}, TLado{d.nuRecebido - g.recebidoMinimo, false}}) {
        if (l.quantidade <= 0) continue;
        // the generator may lag behind rows written without it
        s.AlcancaMaiorChave(query, QStringLiteral("emrMovMaternidade"), QStringLiteral("cdMovMaternidade"));
        // The key is chosen here rather than left to the insert because the update below needs it
        // to find the new row.
        const qint64 chave = s.GetMaxField(query, QStringLiteral("emrMovMaternidade"), QStringLiteral("cdMovMaternidade")) + 1;
        TMovimentoMaternidade m;
        m.cdMovMaternidade = QString::number(chave);
        m.cdEmpresa = d.cdEmpresa;
        (l.doacao ? m.cdPartoOrigem : m.cdPartoDestino) = g.cdParto;
        m.flMaeDeLeite = QStringLiteral("N");
        m.dtMovimentacao = d.dtDesmame;
        m.dtMediaNascimento = d.dtMediaNascimento;
        m.quantidade = l.quantidade;
        m.pesoMedioNascimento = g.PesoMedioNascimento;
        s.GravaMovimentoMaternidade(query, m);
        // This mark is what excluiMovimentosDesmame searches by, and what lets
        // RetornaMovimentosMaternidadeParto leave the weaning's own movements out.
        s.SQLUpdate(query, QStringLiteral("emrMovMaternidade"), {{QStringLiteral("cdDesmame"), TmrCustomSQL::CodigoSQL(d.cdDesmame)}},
                    {{QStringLiteral("cdMovMaternidade"), QString::number(chave)}});
    }
}

}  // namespace

// Saves a weaning from the form: a new one through GravaDesmame, an altered one by bringing
// movement, lots and row into line. On return g.cdMovAnimais holds the movement's key or NULL, and
// d.parcial may have been turned on. A result other than Nenhuma comes after rows have already
// been written, and nothing is undone here, so the caller must not keep those writes.
TFalhaDesmame TmrCustomSQL::RegistraDesmame(TvdQuery& query, TGravacaoDesmame& g) {
    TDesmame& d = g.desmame;
    const QString fase = QString::number(g.faseLote);
    // GravaDesmame already updates the sow and the report, which is why both steps below are
    // limited to mode 'A'.
    if (g.modo == QLatin1Char('I')) {
        g.cdMovAnimais = GravaDesmame(query, d);
    } else {
        // a later weaning of the same litter makes this one partial
        AbreTexto(query, {QStringLiteral("SELECT COUNT(*) AS Quant FROM emrDesmame"),
                          QStringLiteral("WHERE cdCobertura = ") + CodigoSQL(d.cdCobertura),
                          QStringLiteral("AND cdDesmame > ") + CodigoSQL(d.cdDesmame)});
        // The flag is raised but never cleared here: without a later weaning, the value from the
        // form stands.
        if (query.FieldByName(QStringLiteral("Quant")).AsInteger() > 0) d.parcial = true;
        query.Close();

        QString mov = g.cdMovAnimaisGravado.trimmed().isEmpty() ? kNULL : g.cdMovAnimaisGravado.trimmed();
        // The movement follows the change in the count: from 0 to 8 creates one, from 8 to 0
        // removes it, from 8 to 10 alters the existing one, and 0 to 0 leaves it as it was.
        if (g.desmamadoGravado == 0 && d.nuDesmamado > 0) {
            mov = QString::number(InsereMovimentoAnimais(query, movimentoDesmame(*this, d)));
        } else if (g.desmamadoGravado != 0 && d.nuDesmamado <= 0) {
            // The recorded lot is used, not the one now on the form, because that is where the
            // movement put the piglets.
            if (mov != kNULL) AtualizaSituacaoLotes(query, mov, g.cdLoteGravado, {}, QStringLiteral("2"), QStringLiteral("D"));
            mov = kNULL;
        } else if (d.nuDesmamado > 0 && mov != kNULL) {
            AtualizaMovimentoAnimais(query, mov, movimentoDesmame(*this, d));
        }
        g.cdMovAnimais = mov;

        const bool loteMudou = CodigoInformado(g.cdLoteGravado) && g.cdLoteGravado.trimmed() != d.cdLote.trimmed();
        if (loteMudou) {
            // The weaning row still names the old lot at this point, so where flSPS is D its
            // recorded count is taken off the balance: 12 less 12 leaves 0. The other balance
            // needs no such step, as the movement was already changed above.
            const qint64 restantes = sistemaD() ? RetornaSaldoDesmameLote(query, g.cdLoteGravado) - g.desmamadoGravado
                                                : RetornaSaldoLoteSala(query, fase, g.cdLoteGravado);
            query.Close();
            // A lot with nothing left after the piglets move to another goes back to state 'A'.
            if (restantes <= 0)
                SQLUpdate(query, QStringLiteral("emrLote"), {{QStringLiteral("flSituacao"), QStringLiteral("'A'")}},
                          {{QStringLiteral("cdLote"), CodigoSQL(g.cdLoteGravado)}});
        }
        // Company, covering, cycle, registration date and the origin marks are not in this list,
        // so an alteration keeps them as first recorded.
        SQLUpdate(query, QStringLiteral("emrDesmame"),
                  {{QStringLiteral("cdMovAnimais"), mov},
                   {QStringLiteral("cdMatriz"), CodigoSQL(d.cdMatriz)},
                   {QStringLiteral("cdLote"), CodigoOuNulo(d.cdLote)},
                   {QStringLiteral("dtDesmame"), getFormatedDate(d.dtDesmame)},
                   {QStringLiteral("nuDesmamado"), QString::number(qMax(d.nuDesmamado, 0))},
                   {QStringLiteral("nuDesclassificado"), QString::number(qMax(d.nuDesclassificado, 0))},
                   {QStringLiteral("nuRecebido"), QString::number(qMax(d.nuRecebido, 0))},
                   {QStringLiteral("nuDoado"), QString::number(qMax(d.nuDoado, 0))},
                   {QStringLiteral("nuMorto"), QString::number(qMax(d.nuMorto, 0))},
                   {QStringLiteral("PesoLeitegada"), PositivoOuNulo(*this, d.PesoLeitegada)},
                   {QStringLiteral("PesoMatriz"), PositivoOuNulo(*this, d.PesoMatriz)},
                   {QStringLiteral("EspessuraToucinhoMatriz"), PositivoOuNulo(*this, d.EspessuraToucinhoMatriz)},
                   {QStringLiteral("Obs"), TextoOuNulo(*this, d.Obs)},
                   {QStringLiteral("flDesmameParcial"), d.parcial ? QStringLiteral("'S'") : QStringLiteral("'N'")},
                   {QStringLiteral("cdSala"), CodigoOuNulo(d.cdSala)},
                   {QStringLiteral("nuBaia"), TextoOuNulo(*this, d.nuBaia)},
                   {QStringLiteral("ScoreCorporal"), d.ScoreCorporal ? QString::number(*d.ScoreCorporal) : kNULL}},
                  {{QStringLiteral("cdDesmame"), CodigoSQL(d.cdDesmame)}});

        const bool dataMudou = g.dtDesmameGravado != d.dtDesmame;
        // Fewer piglets or another date can leave later exits of the lot without enough stock, so
        // its stock is checked again after the new values are stored. Going from 12 to 10 fails if
        // 11 have since left.
        if (CodigoInformado(d.cdLote) && (d.nuDesmamado < g.desmamadoGravado || dataMudou)) {
            const bool ok = VerificaEstoqueLote(query, d.cdLote, fase, d.cdSalaLote, false);
            query.Close();
            // When both date and quantity changed, the date is the one reported.
            if (!ok) return dataMudou ? TFalhaDesmame::Data : TFalhaDesmame::Quantidade;
        }
        // The lot the piglets were taken from is checked too, as its later movements may have
        // relied on them.
        if (loteMudou) {
            const bool ok = VerificaEstoqueLote(query, g.cdLoteGravado, fase, d.cdSalaLote, false);
            query.Close();
            if (!ok) return TFalhaDesmame::Lote;
        }
    }
    if (g.movimentosMaternidade) gravaMovimentosDesmame(*this, query, g);
    // Comes after the row's update because the vaccination period is read from the stored date.
    // With a later event given, the sow's own row is left alone.
    if (g.modo == QLatin1Char('A')) AtualizaSituacaoMatrizDesmame(query, d, g.proximoEvento, QLatin1Char('A'));
    if (CodigoInformado(d.cdLote)) {
        // This pass covers new weanings too, which have had no stock check in this method so far.
        VerificaEstoqueLote(query, d.cdLote, fase, d.cdSalaLote, false);
        query.Close();
    }
    if (g.modo == QLatin1Char('A')) AtualizaDesmameRelatorio(query, d.cdMatriz);
    return TFalhaDesmame::Nenhuma;
}

// Removes a weaning and returns the sow to lactation. The order matters: whatever is found through
// the weaning row is undone before the row goes, and whatever must no longer count it runs
// afterwards. False means the lot's stock check failed, when the deletions have already been
// carried out and are not undone here.
bool TmrCustomSQL::ExcluiDesmameRegistrado(TvdQuery& query, const TGravacaoDesmame& g) {
    const TDesmame& d = g.desmame;
    excluiMovimentosDesmame(*this, query, d.cdDesmame, g.cdParto);
    // The maternity vaccinations this weaning gave the lot go back to the sow: the window
    // (farrowing to weaning) is found through this weaning, so before its row goes.
    if (!d.parcial && CodigoInformado(d.cdLote)) AtualizaVacinasDesmame(query, d.cdMatriz, {}, d.cdCobertura);
    // Goes before the movement it refers to and before the count of the lot's weanings, which must
    // not include it.
    SQLDelete(query, QStringLiteral("emrDesmame"), {{QStringLiteral("cdDesmame"), CodigoSQL(d.cdDesmame)}});
    // Both forms of absence are tested, as a weaning without piglets may carry the word NULL
    // instead of an empty key.
    if (CodigoInformado(g.cdMovAnimaisGravado) && g.cdMovAnimaisGravado.trimmed() != kNULL)
        AtualizaSituacaoLotes(query, g.cdMovAnimaisGravado, d.cdLote, {}, QStringLiteral("2"), QStringLiteral("D"));
    if (sistemaD() && CodigoInformado(d.cdLote)) {
        AbreTexto(query, {QStringLiteral("SELECT COUNT(*) AS Quant FROM emrDesmame WHERE cdLote = ") + CodigoSQL(d.cdLote)});
        const bool vazio = query.FieldByName(QStringLiteral("Quant")).AsInteger() == 0;
        query.Close();
        // If that was the lot's last weaning, the lot returns to state 'A' and loses its phase 0
        // history; with others left, both stay.
        if (vazio) {
            SQLUpdate(query, QStringLiteral("emrLote"), {{QStringLiteral("flSituacao"), QStringLiteral("'A'")}},
                      {{QStringLiteral("cdLote"), CodigoSQL(d.cdLote)}});
            SQLDelete(query, QStringLiteral("emrHistoricoLote"),
                      {{QStringLiteral("cdLote"), CodigoSQL(d.cdLote)}, {QStringLiteral("cdFase"), QStringLiteral("0")}});
        }
    }
    // back to lactating, in the farrowing's room and pen
    AbreTexto(query, {QStringLiteral("SELECT P.cdSala, P.nuBaia, C.Ciclo, C.flMaeDeLeite,"),
                      QStringLiteral("(SELECT COUNT(*) FROM emrCobertura AS C2 WHERE C2.cdMatriz = C.cdMatriz AND C2.Ciclo = C.Ciclo + 1) AS Proximas"),
                      QStringLiteral("FROM emrCobertura AS C LEFT JOIN emrParto AS P ON P.cdCobertura = C.cdCobertura"),
                      QStringLiteral("WHERE C.cdCobertura = ") + CodigoSQL(d.cdCobertura)});
    // The farrowing is left-joined, so room and pen may be empty even when the covering is found;
    // they are then passed on as empty text.
    const bool achou = !query.IsEmpty();
    const QString sala = achou ? texto(query.FieldByName(QStringLiteral("cdSala"))) : QString();
    const QString baia = achou ? texto(query.FieldByName(QStringLiteral("nuBaia"))) : QString();
    // The nurse sow mark is restored from the covering, because a final weaning cleared it on the
    // sow.
    const bool maeDeLeite = achou && texto(query.FieldByName(QStringLiteral("flMaeDeLeite"))) == QLatin1String("S");
    // A covering in the following cycle means she was covered before this weaning was undone:
    // removing a weaning of cycle 3 while cycle 4 has a covering marks her as lactating and
    // covered.
    const bool coberta = achou && query.FieldByName(QStringLiteral("Proximas")).AsInteger() > 0;
    query.Close();
    SQLUpdate(query, QStringLiteral("emrMatriz"),
              {{QStringLiteral("flEstadoReprodutivo"), QStringLiteral("'L'")},
               {QStringLiteral("flMaeDeLeite"), maeDeLeite ? QStringLiteral("'S'") : QStringLiteral("'N'")},
               {QStringLiteral("flLactanteCoberta"), coberta ? QStringLiteral("'S'") : QStringLiteral("'N'")},
               {QStringLiteral("cdSala"), CodigoOuNulo(sala)},
               {QStringLiteral("nuBaia"), TextoOuNulo(*this, baia)}},
              {{QStringLiteral("cdEmpresa"), CodigoSQL(vdAplicacao.GetEmpresa())}, {QStringLiteral("cdMatriz"), CodigoSQL(d.cdMatriz)}});
    if (CodigoInformado(d.cdLote)) {
        // Runs once the movement is gone, so it shows whether the lot's later exits still hold
        // without these piglets.
        const bool ok = VerificaEstoqueLote(query, d.cdLote, QString::number(g.faseLote), d.cdSalaLote, false);
        query.Close();
        if (!ok) return false;
    }
    // With the row deleted, the report either falls back to the latest remaining weaning of that
    // cycle or loses its line.
    AtualizaDesmameRelatorio(query, d.cdMatriz);
    return true;
}
