/*
 * Holds the rules and the saves behind the farm's management settings: room control, hospital,
 * mating-group dates, recorded data and animal identification. Screen choices travel as option
 * indexes and are stored as one-letter codes, with small functions converting between the two. The
 * checks and the confirmation test are separate functions that the save functions do not call, so
 * a caller has to run them first. Each save updates emrEmpresa in a transaction and also changes
 * TGlobaisGranja, because the stored row and the settings in memory must agree.
 */
#include "registrations/ManejoGranja.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/herd/GranjaAtual.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/Usuarios.h"
#include "core/sql/vdCustomSQL.h"
#include "core/text/Traduz.h"
#include "core/util/Datas.h"
#include "data/herd/TiposRebanho.h"
#include "data/herd/mrCustomSQL.h"

namespace {

// The farm code in the form the statements here compare with cdEmpresa, trimmed before it is
// turned into SQL.
QString chaveEmpresa(const TGlobaisGranja& g) { return TmrCustomSQL::CodigoSQL(g.cdEmpresa.trimmed()); }

// The log lines of this unit share the emrEmpresa table name and the "C" mark. Callers log before
// their Commit, so the line belongs to the same transaction as the change it records.
void registraLog(TvdConnection& c, const TGlobaisGranja& g, const QString& texto, const QString& form, const QString& usuario) {
    GravaLog(c, g.cdEmpresa, texto, {}, g.cdEmpresa, QStringLiteral("emrEmpresa"), form, QStringLiteral("C"), usuario);
}

}  // namespace

// ---- room control ----------------------------------------------------------------------------

TOpcoesLocalizacao OpcoesLocalizacao(const QString& flSPS) {
    // The answers and the codes are parallel lists: the position of an answer is the position of
    // its code. Reordering one without the other would store the wrong setting.
    if (flSPS == QLatin1String("D"))
        return {QStringLiteral("Você deseja controlar a localização das matrizes dentro da granja?"),
                {QStringLiteral("Sim"), QStringLiteral("Não")},
                {QStringLiteral("M"), QStringLiteral("N")}};
    // These systems have no sows, so "Sim" means piglets only and is stored as "L".
    if (flSPS == QLatin1String("H") || flSPS == QLatin1String("T"))
        return {QStringLiteral("Você deseja controlar a localização dos leitões dentro da granja?"),
                {QStringLiteral("Sim"), QStringLiteral("Não")},
                {QStringLiteral("L"), QStringLiteral("N")}};
    // The remaining systems, an empty one included, get the four choices.
    return {QStringLiteral("Você deseja controlar a localização dos animais dentro da granja?"),
            {QStringLiteral("Somente matrizes"), QStringLiteral("Somente leitões"), QStringLiteral("Ambos (matrizes e leitões)"),
             QStringLiteral("Não controlar")},
            {QStringLiteral("M"), QStringLiteral("L"), QStringLiteral("A"), QStringLiteral("N")}};
}

// Turns the stored code into the position of the answer to show. With four choices an unknown code
// gives -1; with two, whatever is not "Sim" counts as "Não", so "M" on system "H" gives 1.
int IndiceLocalizacao(const QString& flSPS, const QString& codigo) {
    const TOpcoesLocalizacao o = OpcoesLocalizacao(flSPS);
    if (o.codigos.size() == 2) {
        // "A" controls both, so it shows as "Sim" whichever animals the system keeps.
        const bool sim = codigo == QLatin1String("A") || codigo == o.codigos.first();
        return sim ? 0 : 1;
    }
    return o.codigos.indexOf(codigo);
}

// An index outside the list gives an empty code. The trip is not always reversible: on system "D"
// a stored "A" shows as index 0, and index 0 turns back into "M".
QString CodigoLocalizacao(const QString& flSPS, int indice) { return OpcoesLocalizacao(flSPS).codigos.value(indice); }

// Names the animals whose locations a change drops, for the confirmation text. It compares what
// the old code controlled with what the new one keeps: "A" to "M" loses the piglets, "A" to "L"
// the sows.
QString DadosPerdidosLocalizacao(const QString& antigo, const QString& novo) {
    const QString leitoes = Traduz(QStringLiteral("Leitões"));
    const QString matrizes = Traduz(QStringLiteral("Matrizes")) + QLatin1Char(' ') + Traduz(QStringLiteral("(exceto lactantes)"));
    const auto eh = [](const QString& c, const char* a, const char* b = nullptr) {
        return c == QLatin1String(a) || (b && c == QLatin1String(b));
    };
    if ((novo == QLatin1String("M") && eh(antigo, "A", "L")) || (novo == QLatin1String("N") && antigo == QLatin1String("L"))) return leitoes;
    if ((novo == QLatin1String("L") && eh(antigo, "A", "M")) || (novo == QLatin1String("N") && antigo == QLatin1String("M"))) return matrizes;
    // The pair left for a real loss is "A" to "N", which drops both. Pairs that lose nothing also
    // end here, so ask ConfirmaMudancaLocalizacao first.
    return leitoes + QLatin1Char(' ') + Traduz(QStringLiteral("e")) + QLatin1Char(' ') + matrizes;
}

bool ConfirmaMudancaLocalizacao(const QString& antigo, const QString& novo) {
    // Nothing can be lost when no location was held, when the new code controls both, or when the
    // code stays the same. "M" to "L" does need confirming, as the sows' locations go.
    return antigo != QLatin1String("N") && novo != QLatin1String("A") && novo != antigo;
}

// Applies a change of room control: drops the locations no longer controlled, creates default ones
// for animals newly controlled, then stores and logs the code. The callback is optional and gets 1
// after the removal, 2 after the creation and 3 once the change is committed.
void MudaLocalizacao(TvdConnection& conexao, TGlobaisGranja& g, const QString& antigo, const QString& novo, const QString& form,
                     const QString& usuario, const std::function<void(int)>& passo) {
    const auto um = [](const QString& c, const char* a, const char* b) { return c == QLatin1String(a) || c == QLatin1String(b); };
    const QString f = chaveEmpresa(g);
    try {
        TEscopoTransacao escopo(conexao, form);
        TvdQuery q(&conexao);
        // Rooms registered before phases existed count as farrowing rooms; only this farm's.
        vdCustomSQL.SQLUpdate(q, QStringLiteral("emrSala"), {{QStringLiteral("cdFase"), QStringLiteral("2")}},
                              {{QStringLiteral("cdFase"), QStringLiteral("NULL")}, {QStringLiteral("cdEmpresa"), f}});
        // The flags stand for piglets and sows, in that order: "M" removes the piglets' locations,
        // "L" the sows', and "N" sets both.
        mrSQLFirebird.RemoveLocalizacoes(q, um(novo, "M", "N"), um(novo, "L", "N"));
        if (passo) passo(1);
        const bool tinhaLotes = um(antigo, "A", "L"), tinhaMatrizes = um(antigo, "A", "M");
        // Defaults are created only for animals that had no control before. From "L" to "A" only
        // the sows get them, since the piglets already have locations; from "N" to "A" both do.
        mrSQLFirebird.CriaLocalizacoesPadrao(q, um(novo, "A", "L") && !tinhaLotes, um(novo, "A", "M") && !tinhaMatrizes);
        if (passo) passo(2);
        vdCustomSQL.SQLUpdate(q, QStringLiteral("emrEmpresa"), {{QStringLiteral("flLocalizacao"), TextoSQL(novo)}},
                              {{QStringLiteral("cdEmpresa"), f}});
        g.flLocalizacao = novo;
        registraLog(conexao, g, QStringLiteral("flLocalizacao=") + novo, form, usuario);
        escopo.Commit();
        if (passo) passo(3);
    } catch (...) {
        // The setting in memory changes before the commit, so a failure has to put the old code
        // back before the error goes on to the caller.
        g.flLocalizacao = antigo;
        throw;
    }
}

// ---- hospital ----------------------------------------------------------------------------------

QStringList OpcoesHospital(int fasesPosDesmame) {
    // One hospital per phase and one for the whole farm come to the same thing with a single phase
    // after weaning, so the choice shrinks to yes or no.
    if (fasesPosDesmame < 2) return {QStringLiteral("Não utilizo"), QStringLiteral("Utilizo")};
    return {QStringLiteral("Não utilizo"), QStringLiteral("Utilizo um para cada fase"), QStringLiteral("Utilizo um para toda a granja")};
}

// "U" has a place only when the third choice is offered; otherwise it falls to 0, as does an
// unknown code.
int IndiceHospital(const QString& flHospital, int opcoes) {
    if (flHospital == QLatin1String("V")) return 1;
    if (flHospital == QLatin1String("U") && opcoes >= 3) return 2;
    return 0;
}

// The index alone decides the code, so the "Utilizo" of the two-choice list is stored as "V", just
// like one hospital per phase.
QString CodigoHospital(int indice) {
    if (indice == 1) return QStringLiteral("V");
    if (indice == 2) return QStringLiteral("U");
    return QStringLiteral("N");
}

// Checks a hospital choice before it is saved. On refusal the result carries the message to show
// and the index the screen should go back to; the message is filled in only then.
TRecusaHospital ValidaEscolhaHospital(TvdConnection& conexao, const TGlobaisGranja& g, int indice, int opcoes) {
    TRecusaHospital r;
    const QString termo = g.TermoHospital().toLower();
    TvdQuery q(&conexao);
    // Giving up the hospital is refused while animals still stand in it.
    if (indice == 0 && mrSQLFirebird.RetornaSaldoHospital(q) > 0) {
        r.mensagem = Traduz(kMsgHospitalComLeitoes).replace(QStringLiteral("%p"), termo);
        // Goes back to the choice in force, kept within the list: a stored "U" asks for 2, but
        // with two choices offered the result is 1.
        r.indice = qMin(g.flHospital == QLatin1String("V") ? 1 : 2, opcoes - 1);
        return r;
    }
    if (indice == 1) {
        const QString lote = RetornaLoteTransferenciaConsolidado();
        q.Close();
        // One row is enough, as only the existence of a phase 9 movement in the consolidated lot
        // matters.
        q.SQL() = QStringList{QStringLiteral("SELECT FIRST 1 cdMovAnimais FROM emrMovAnimais WHERE cdEmpresa = ") + chaveEmpresa(g) +
                              QStringLiteral(" AND cdLote = ") + TmrCustomSQL::CodigoSQL(lote) + QStringLiteral(" AND cdFase = 9")};
        q.Open();
        const bool tem = !q.IsEmpty();
        q.Close();
        if (tem) {
            r.mensagem = Traduz(kMsgHospitalComMovimentos).replace(QStringLiteral("%p"), termo);
            r.indice = opcoes - 1;
        }
    }
    return r;
}

// ---- mating groups -----------------------------------------------------------------------------

TDataCorrida ValidaDataCorrida(QString& texto, const QDate& hoje) {
    // Length decides the path: blank is a result of its own, three characters are completed from
    // today's date, five or more are accepted as typed, and one, two or four are invalid.
    const QString t = texto.trimmed();
    if (t.isEmpty()) return TDataCorrida::Vazia;
    if (t.size() == 3) {
        const int n = CompletaDataCorrida(t, hoje);
        if (n < 0) return TDataCorrida::Invalida;
        // The caller's text is replaced by the completed number, so the field shows the full date;
        // a negative result leaves the text untouched.
        texto = QString::number(n);
        return TDataCorrida::Valida;
    }
    return t.size() >= 5 ? TDataCorrida::Valida : TDataCorrida::Invalida;
}

// ---- management page ---------------------------------------------------------------------------

TOpcoesManejo OpcoesManejoDe(const TGlobaisGranja& g) {
    // Copies the settings in memory into the page's options. Some are plain fields and others are
    // flags kept by name, and GravaOpcoesManejo writes each back the same way, so a new option
    // needs a line in both.
    TOpcoesManejo o;
    o.flPesoMatriz = g.flPesoMatriz;
    o.flEspessuraToucinhoMatriz = g.flEspessuraToucinhoMatriz;
    o.flScoreCorporalMatriz = g.flScoreCorporalMatriz;
    o.flFuncHora = g.Flag(QStringLiteral("flFuncHora"));
    o.flCoberturaLactacao = g.Flag(QStringLiteral("flCoberturaLactacao"));
    o.flPesoLeitoesParto = g.Flag(QStringLiteral("flPesoLeitoesParto"));
    o.flPesoLeitoesDesmame = g.Flag(QStringLiteral("flPesoLeitoesDesmame"));
    o.flControleMaternidade = g.Flag(QStringLiteral("flControleMaternidade"));
    o.flLeitoesBaixaViabilidade = g.flLeitoesBaixaViabilidade;
    o.flHospital = g.flHospital;
    o.flTipificacaoCarcaca = g.Flag(QStringLiteral("flTipificacaoCarcaca"));
    o.flTipoCalculoConsumoRacao = g.Flag(QStringLiteral("flTipoCalculoConsumoRacao"));
    o.flNuMontas = g.flNuMontas;
    // A blank interval becomes "0", which means no mating groups by interval; the save compares
    // against the same form.
    o.nuDiasBanda = g.nuDiasBanda.trimmed().isEmpty() ? QStringLiteral("0") : g.nuDiasBanda.trimmed();
    o.daBaseBanda = g.daBaseBanda;
    return o;
}

// Saves the management page in one transaction and touches the settings in memory only afterwards,
// so an error before the commit leaves them as they were. The flags in mudou only decide which log
// lines are written; the band change is worked out here.
void GravaOpcoesManejo(TvdConnection& conexao, TGlobaisGranja& g, const TOpcoesManejo& o, const TMudancasManejo& mudou,
                       const QString& form, const QString& usuario) {
    const QString f = chaveEmpresa(g);
    // Without an interval the base date has no use, so it is cleared whatever the page holds.
    const QDate base = o.nuDiasBanda == QLatin1String("0") ? QDate() : o.daBaseBanda;
    const QString diasAntes = g.nuDiasBanda.trimmed().isEmpty() ? QStringLiteral("0") : g.nuDiasBanda.trimmed();
    const QDate baseAntes = g.daBaseBanda;
    // Both sides are normalised first, so a blank interval against "0" is no change. Going from
    // "21" to "0" is one, and clears the base date too.
    const bool bandaMudou = base != baseAntes || o.nuDiasBanda != diasAntes;
    {
        TEscopoTransacao escopo(conexao, form);
        TvdQuery q(&conexao);
        vdCustomSQL.SQLUpdate(q, QStringLiteral("emrEmpresa"),
                              {{QStringLiteral("flPesoMatriz"), TextoSQL(o.flPesoMatriz)},
                               {QStringLiteral("flEspessuraToucinhoMatriz"), TextoSQL(o.flEspessuraToucinhoMatriz)},
                               {QStringLiteral("flScoreCorporalMatriz"), TextoSQL(o.flScoreCorporalMatriz)},
                               {QStringLiteral("flHospital"), TextoSQL(o.flHospital)},
                               {QStringLiteral("flNuMontas"), QString::number(o.flNuMontas)},
                               {QStringLiteral("flFuncHora"), TextoSQL(o.flFuncHora)},
                               {QStringLiteral("flCoberturaLactacao"), TextoSQL(o.flCoberturaLactacao)},
                               {QStringLiteral("flLocalizacao"), TextoSQL(g.flLocalizacao)},
                               {QStringLiteral("flPesoLeitoesParto"), TextoSQL(o.flPesoLeitoesParto)},
                               {QStringLiteral("flPesoLeitoesDesmame"), TextoSQL(o.flPesoLeitoesDesmame)},
                               {QStringLiteral("flControleMaternidade"), TextoSQL(o.flControleMaternidade)},
                               {QStringLiteral("flLeitoesBaixaViabilidade"), TextoSQL(o.flLeitoesBaixaViabilidade)},
                               {QStringLiteral("flTipificacaoCarcaca"), TextoSQL(o.flTipificacaoCarcaca)},
                               {QStringLiteral("flTipoCalculoConsumoRacao"), TextoSQL(o.flTipoCalculoConsumoRacao)},
                               {QStringLiteral("nuDiasBanda"), TextoSQL(o.nuDiasBanda)},
                               {QStringLiteral("daBaseBanda"), vdCustomSQL.getFormatedDate(base)}},
                              {{QStringLiteral("cdEmpresa"), f}});
        // The gilt-heat occurrence is shared by every farm and named with the farm's gilt term.
        vdCustomSQL.SQLUpdate(q, QStringLiteral("emrTipoOcorrencia"),
                              {{QStringLiteral("nmTipoOcorrencia"), TextoSQL(Traduz(QStringLiteral("Cio de ")) + g.TermoMarra())}},
                              {{QStringLiteral("cdTipoOcorrencia"), QStringLiteral("5")}});
        // Without a hospital, the lots from -999 to -1 go back to situation '0'. With one, "U" or
        // "V", only the consolidated transfer lot is marked "H".
        if (o.flHospital != QLatin1String("U") && o.flHospital != QLatin1String("V"))
            conexao.ExecutaComando(QStringLiteral("UPDATE emrLote SET flSituacao = '0' WHERE cdEmpresa = ") + f +
                                   QStringLiteral(" AND cdLote < 0 AND cdLote > -1000"));
        else
            vdCustomSQL.SQLUpdate(q, QStringLiteral("emrLote"), {{QStringLiteral("flSituacao"), TextoSQL(QStringLiteral("H"))}},
                                  {{QStringLiteral("cdEmpresa"), f},
                                   {QStringLiteral("cdLote"), TmrCustomSQL::CodigoSQL(RetornaLoteTransferenciaConsolidado())}});
        if (mudou.controleMaternidade)
            registraLog(conexao, g, QStringLiteral("flControleMaternidade=") + o.flControleMaternidade, form, usuario);
        if (mudou.hospital) registraLog(conexao, g, QStringLiteral("flHospital=") + o.flHospital, form, usuario);
        // Unlike the two log lines above, this one records the values being replaced, not the new
        // ones.
        if (bandaMudou)
            registraLog(conexao, g,
                        QStringLiteral("nuDiasBanda=") + diasAntes + QStringLiteral(";daBaseBanda=") +
                            vdCustomSQL.getFormatedDate(baseAntes).trimmed(),
                        form, usuario);
        escopo.Commit();
    }
    g.flPesoMatriz = o.flPesoMatriz;
    g.flEspessuraToucinhoMatriz = o.flEspessuraToucinhoMatriz;
    g.flScoreCorporalMatriz = o.flScoreCorporalMatriz;
    g.DefineFlag(QStringLiteral("flFuncHora"), o.flFuncHora);
    g.DefineFlag(QStringLiteral("flCoberturaLactacao"), o.flCoberturaLactacao);
    g.DefineFlag(QStringLiteral("flPesoLeitoesParto"), o.flPesoLeitoesParto);
    g.DefineFlag(QStringLiteral("flPesoLeitoesDesmame"), o.flPesoLeitoesDesmame);
    g.DefineFlag(QStringLiteral("flControleMaternidade"), o.flControleMaternidade);
    g.flLeitoesBaixaViabilidade = o.flLeitoesBaixaViabilidade;
    g.flHospital = o.flHospital;
    g.DefineFlag(QStringLiteral("flTipificacaoCarcaca"), o.flTipificacaoCarcaca);
    g.DefineFlag(QStringLiteral("flTipoCalculoConsumoRacao"), o.flTipoCalculoConsumoRacao);
    g.flNuMontas = o.flNuMontas;
    // The group dates depend on the interval and the base date, so they are filled again only when
    // one of these changed. This runs after the commit, outside the transaction that saved the
    // options.
    if (!bandaMudou) return;
    g.nuDiasBanda = o.nuDiasBanda;
    g.daBaseBanda = base;
    TvdQuery q(&conexao);
    mrSQLFirebird.PreencheDatasGrupos(q);
}

// ---- animal identification ---------------------------------------------------------------------

TIdentificacaoAnimais IdentificacaoAnimaisDe(const TGlobaisGranja& g) {
    TIdentificacaoAnimais d;
    // Blank settings take the default the structure already holds, so the page opens with a choice
    // in each of these fields.
    const auto ou = [](const QString& v, const QString& padrao) { return v.trimmed().isEmpty() ? padrao : v.trimmed(); };
    d.flId1 = ou(g.flID1, d.flId1);
    d.flId2 = ou(g.flID2, d.flId2);
    // Only the first letter counts, and whatever does not begin with "C" becomes "A".
    d.flDigitacaoMatriz = g.flDigitacaoMatriz.startsWith(QLatin1Char('C')) ? QStringLiteral("C") : QStringLiteral("A");
    d.flNome1 = ou(g.flNome1, d.flNome1);
    d.flNome2 = ou(g.flNome2, d.flNome2);
    d.flNome3 = ou(g.flNome3, d.flNome3);
    d.flNome4 = ou(g.flNome4, d.flNome4);
    d.flLoteDesmSemana = ou(g.Flag(QStringLiteral("flLoteDesmSemana")), d.flLoteDesmSemana);
    d.flLoteDesmTipo = ou(g.Flag(QStringLiteral("flLoteDesmTipo")), d.flLoteDesmTipo);
    // Only 1, 2 and 4 are digit counts ExemploLoteDesmame tells apart; other values keep the
    // default.
    if (g.flLoteDesmAno == 1 || g.flLoteDesmAno == 2 || g.flLoteDesmAno == 4) d.flLoteDesmAno = g.flLoteDesmAno;
    return d;
}

// Saves how animals are identified and named, and rebuilds the texts derived from it. The settings
// in memory change before the commit here, because the hospital's name written further down is
// taken from them.
void GravaIdentificacaoAnimais(TvdConnection& conexao, TGlobaisGranja& g, const TIdentificacaoAnimais& d) {
    const QString f = chaveEmpresa(g);
    TEscopoTransacao escopo(conexao, QStringLiteral("GravaIdentificacaoAnimais"));
    TvdQuery q(&conexao);
    vdCustomSQL.SQLUpdate(q, QStringLiteral("emrEmpresa"),
                          {{QStringLiteral("flId1"), TextoSQL(d.flId1)},
                           {QStringLiteral("flId2"), TextoSQL(d.flId2)},
                           {QStringLiteral("flNome1"), TextoSQL(d.flNome1)},
                           {QStringLiteral("flNome2"), TextoSQL(d.flNome2)},
                           {QStringLiteral("flNome3"), TextoSQL(d.flNome3)},
                           {QStringLiteral("flNome4"), TextoSQL(d.flNome4)},
                           {QStringLiteral("flDigitacaoMatriz"), TextoSQL(d.flDigitacaoMatriz)},
                           {QStringLiteral("flLoteDesmSemana"), TextoSQL(d.flLoteDesmSemana)},
                           {QStringLiteral("flLoteDesmTipo"), TextoSQL(d.flLoteDesmTipo)},
                           {QStringLiteral("flLoteDesmAno"), QString::number(d.flLoteDesmAno)}},
                          {{QStringLiteral("cdEmpresa"), f}});
    g.flID1 = d.flId1;
    // The duplicate message agrees with the gender of the Portuguese noun, so "Brinco" needs its
    // own ending. Codes other than "M" and "T" are treated as "Brinco".
    if (d.flId1 == QLatin1String("M")) g.ID1 = {d.flId1, QStringLiteral("Mossa"), QStringLiteral("%p já cadastrada.")};
    else if (d.flId1 == QLatin1String("T")) g.ID1 = {d.flId1, QStringLiteral("Tatuagem"), QStringLiteral("%p já cadastrada.")};
    else g.ID1 = {QStringLiteral("B"), QStringLiteral("Brinco"), QStringLiteral("%p já cadastrado.")};
    g.flID2 = d.flId2;
    // The second identification is optional: unknown codes mean not used, and it carries no
    // duplicate message.
    if (d.flId2 == QLatin1String("B")) g.ID2 = {d.flId2, QStringLiteral("Brinco"), {}};
    else if (d.flId2 == QLatin1String("M")) g.ID2 = {d.flId2, QStringLiteral("Mossa"), {}};
    else if (d.flId2 == QLatin1String("T")) g.ID2 = {d.flId2, QStringLiteral("Tatuagem"), {}};
    else g.ID2 = {QStringLiteral("N"), QStringLiteral("Não utiliza"), {}};
    g.flDigitacaoMatriz = d.flDigitacaoMatriz;
    g.flNome1 = d.flNome1;
    g.flNome2 = d.flNome2;
    g.flNome3 = d.flNome3;
    g.flNome4 = d.flNome4;
    g.DefineFlag(QStringLiteral("flLoteDesmSemana"), d.flLoteDesmSemana);
    g.DefineFlag(QStringLiteral("flLoteDesmTipo"), d.flLoteDesmTipo);
    g.flLoteDesmAno = d.flLoteDesmAno;
    // The category texts every window reads.
    g.Nome1 = g.Termo(1);
    g.Nome2 = g.Termo(2);
    g.Nome3 = g.Termo(3);
    g.Nome4 = g.Termo(4);
    // The hospital's lot and room share one code, so a single key renames both. With a translation
    // active their stored names are left alone.
    if (!g.traducaoAtiva) {
        const QString hospital = TmrCustomSQL::CodigoSQL(RetornaLoteTransferenciaConsolidado());
        vdCustomSQL.SQLUpdate(q, QStringLiteral("emrLote"), {{QStringLiteral("nmLote"), TextoSQL(g.TermoHospital())}},
                              {{QStringLiteral("cdEmpresa"), f}, {QStringLiteral("cdLote"), hospital}});
        vdCustomSQL.SQLUpdate(q, QStringLiteral("emrSala"), {{QStringLiteral("nmSala"), TextoSQL(g.TermoHospital())}},
                              {{QStringLiteral("cdEmpresa"), f}, {QStringLiteral("cdSala"), hospital}});
    }
    escopo.Commit();
}

// Builds a sample weaning lot name from week and year, with the year first for type 'A' and last
// otherwise. Week 7 of 2024 with two digits gives "247" for 'A' and "724" for other types; the
// week is not padded.
QString ExemploLoteDesmame(int semana, int ano, int digitosAno, QChar tipo) {
    QString a;
    if (digitosAno == 4) a = QString::number(ano);
    else if (digitosAno == 1) a = QString::number(ano % 100);
    else a = QStringLiteral("%1").arg(ano % 100, 2, 10, QLatin1Char('0'));
    const QString s = QString::number(semana);
    return tipo == QLatin1Char('A') ? a + s : s + a;
}
