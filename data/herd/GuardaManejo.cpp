/*
 * Decides whether a recorded event may still be altered or deleted, and whether a piglet operation
 * may be started in two special phases. VerificaAlteracaoManejo builds one TGuarda for the row and
 * sends the item number to the check for that kind of record. The checks read the row's columns,
 * look for dependent records or compare the record with the animal's latest operation, and put
 * their verdict in `r`, where the first refusal stands. Recusa blocks both modes, while Dependente
 * blocks a deletion and only marks the entry as unchangeable on an alteration.
 */
#include "data/herd/GuardaManejo.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/DatasRebanho.h"
#include "core/herd/Fases.h"
#include "core/herd/IdentificacaoAnimal.h"
#include "core/herd/NomesEventos.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "data/herd/TiposRebanho.h"
#include "data/herd/mrCustomSQL.h"

#include <QList>

// Copies the values of one result line, so the checks do not depend on the query afterwards. An
// index outside the result gives an empty row, whose texts are all empty.
TLinhaManejo TLinhaManejo::DaQuery(const TvdQuery& query, int linha) {
    TLinhaManejo r;
    if (linha < 0 || linha >= query.RecordCount()) return r;
    for (int c = 0; c < query.FieldCount(); ++c) r.Define(query.FieldNames()[c], query.Valor(linha, c));
    return r;
}

TLinhaManejo& TLinhaManejo::Define(const QString& campo, const QVariant& valor) {
    // Keys are stored in upper case and looked up the same way, so "Id1" and "ID1" are one column.
    // A name defined twice keeps the last value.
    m_valores.insert(campo.toUpper(), valor);
    return *this;
}

// A column the row lacks and a NULL one both read as empty text, so the checks treat them alike.
QString TLinhaManejo::Texto(const QString& campo) const {
    const QVariant v = m_valores.value(campo.toUpper());
    if (v.isNull()) return {};
    // A numeric column may arrive as a double; this turns 3.0 into "3", which the checks compare
    // with codes as text.
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble());
    return v.toString().trimmed();
}

// A missing column or a value that is no date gives an invalid date.
QDate TLinhaManejo::Data(const QString& campo) const { return m_valores.value(campo.toUpper()).toDate(); }

namespace {

// `texto` is the Portuguese message in UTF-8 with %p marks for the values; `chave` is its
// translation key, or null when the text is translated without one.
struct TMensagemGuarda {
    const char* texto;
    const char* chave;
};

// The refusals, each with its translation key.
const TMensagemGuarda kExclusaoMatriz{
    "A matriz \"%p\" já registrou uma ou mais operações de manejo na granja.\r\rPara eliminá-la do plantel, você deve excluir "
    "primeiro TODAS as operações registradas para ela no sistema (coberturas, partos, desmames, ...).\r\rEssa não é uma operação "
    "recomendada. Em caso de dúvida, entre em contato com o suporte.",
    "umrConst_msg_eExclusaoMatriz"};
// Callers pass the values in the order of the marks: here the word for the boar, then its
// identification.
const TMensagemGuarda kExclusaoReprodutor{
    "O %p \"%p\" já registrou uma ou mais operações de manejo na granja.\r\rPara eliminá-lo do plantel, você deve excluir "
    "primeiro TODAS as operações registradas para ele no sistema (coberturas, ocorrências, ...).\r\rEssa não é uma operação "
    "recomendada. Em caso de dúvida, entre em contato com o suporte.",
    "umrConst_msg_eExclusaoReprodutor"};
const TMensagemGuarda kReposicaoInternaMatLote{
    "A matriz \"%p\" veio de uma reposição interna do lote \"%p\" (dia %p) e não pode ser excluída.",
    "umrConst_msg_eReposicaoInternaMatLote"};
const TMensagemGuarda kReposicaoInternaMat{"A matriz \"%p\" veio de uma reposição interna e não pode ser excluída.",
                                           "umrConst_msg_eReposicaoInternaMat"};
// Takes four values: the boar word, the identification, the lot and the entry date. The variant
// without a lot takes the first two.
const TMensagemGuarda kReposicaoInternaRepLote{
    "O %p \"%p\" veio de uma reposição interna do lote \"%p\" (dia %p) e não pode ser excluído.",
    "umrConst_msg_eReposicaoInternaRepLote"};
const TMensagemGuarda kReposicaoInternaRep{"O %p \"%p\" veio de uma reposição interna e não pode ser excluído.",
                                           "umrConst_msg_eReposicaoInternaRep"};
// The first value names the kind of record being deleted; the other two describe the operation
// that stands in the way.
const TMensagemGuarda kUltimaOperacaoMatriz{
    "Você não pode excluir esse registro de \"%p\" porque já há operações cadastradas para essa matriz depois do mesmo. "
    "Essas operações devem ser eliminadas primeiro.\r\rÚltima operação da matriz:\r%p (dia %p).",
    "umrConst_msg_eUltimaOperacaoMatriz"};
const TMensagemGuarda kUltimaOperacao{
    "A última operação registrada para esse animal no programa foi:\r%p (dia %p).\rVocê deve excluir essa operação primeiro.",
    "umrConst_msg_eUltimaOperacao"};
const TMensagemGuarda kDescarteGeradoVenda{
    "Esse descarte foi gerado automaticamente na venda do animal e não pode ser alterado/excluído.",
    "umrConst_msg_eDescarteGeradoVenda"};
const TMensagemGuarda kRepCioGeradaCob{
    "Essa repetição de cio foi gerada automaticamente na cobertura da matriz e não pode ser alterada/excluída.",
    "umrConst_msg_eRepCioGeradaCob"};
const TMensagemGuarda kPerdaReprdGeradaDescarte{
    "Essa operação de \"%p\" foi gerada automaticamente no descarte da matriz e não pode ser alterada/excluída.",
    "umrConst_msg_ePerdaReprdGeradaDescarte"};
const TMensagemGuarda kCoberturaGeradaCompra{
    "Essa cobertura foi gerada automaticamente pela compra da matriz gestante e não pode ser alterada/excluída.",
    "umrConst_msg_eCoberturaGeradaCompra"};
const TMensagemGuarda kDesmameGeradoAutomaticamente{
    "Esse desmame não pode ser alterado/excluído porque foi gerado automaticamenete a partir de uma operação que tenha deixado "
    "a matriz \"%p\" vazia (transferência de leitão ou morte de leitão na maternidade).\r\rVocê deve excluir essa operação para "
    "eliminar esse desmame automaticamente.",
    "umrConst_msg_eDesmameGeradoAutomaticamente"};
const TMensagemGuarda kExclusaoDesmameLote{
    "Esse desmame não poderá ser excluído porque os leitões desmamados nesse lote já  foram utilizados em outra operação.",
    "umrConst_msg_eExclusaoDesmameLote"};
const TMensagemGuarda kMovimentacaoGeradaDesmame{
    "Essa movimentação de leitão foi gerada automaticamente no desmame da matriz e não pode ser alterada/excluída.",
    "umrConst_msg_eMovimentacaoGeradaDesmame"};
const TMensagemGuarda kExclusaoJaTemDesmame{"Você não pode excluir a \"%p\" porque a matriz \"%p\" já teve seu desmame em %p.",
                                            "umrConst_msg_eExclusaoNaoPermitidaJaTemDesmame"};
const TMensagemGuarda kLancRacaoAlteracao{
    "Esse consumo foi gerado automaticamente a partir da compra da ração. \r\rPara alterar o consumo, você precisa alterar a "
    "compra da ração.",
    "umrConst_msg_eLancRacaoAlteracao"};
const TMensagemGuarda kLancRacaoExclusao{
    "Esse consumo foi gerado automaticamente a partir da compra da ração. \r\rPara excluir o consumo, você precisa excluir a "
    "compra da ração.",
    "umrConst_msg_eLancRacaoExclusao"};
const TMensagemGuarda kLancVacinaAlteracao{
    "Esse consumo foi gerado automaticamente a partir da compra da vacina. \r\rPara alterar o consumo, você precisa alterar a "
    "compra da vacina.",
    "umrConst_msg_eLancVacinaAlteracao"};
const TMensagemGuarda kLancVacinaExclusao{
    "Esse consumo foi gerado automaticamente a partir da compra da vacina. \r\rPara excluir o consumo, você precisa excluir a "
    "compra da vacina.",
    "umrConst_msg_eLancVacinaExclusao"};
const TMensagemGuarda kLancMaterialAlteracao{
    "Esse consumo foi gerado automaticamente a partir da compra de Material. \r\rPara alterar o consumo, você precisa alterar a "
    "compra de Material.",
    "umrConst_msg_eLancMaterialAlteracao"};
const TMensagemGuarda kLancMaterialExclusao{
    "Esse consumo foi gerado automaticamente a partir da compra de Material. \r\rPara excluir o consumo, você precisa excluir a "
    "compra de Material.",
    "umrConst_msg_eLancMaterialExclusao"};
const TMensagemGuarda kMatrizJahCadastradaVenda{
    "Já existe uma matriz registrada com a identificação \"%p\" nessa granja.\r\rPara excluir esta venda você deve alterar a "
    "identificação da matriz cadastrada!",
    "umrConst_msg_eMatrizJahCadastradaVenda"};
// The boar word appears twice in the sentence, so callers pass it twice.
const TMensagemGuarda kReprodutorJahCadastradoVenda{
    "Já existe um %p registrado com a identificação \"%p\" nessa granja.\r\rPara excluir esta venda você deve alterar a "
    "identificação do %p cadastrado!",
    "umrConst_msg_eReprodutorJahCadastradoVenda"};
const TMensagemGuarda kExclusaoAcertoVandorel{"Não é permitido alterar ou excluir acertos gerados pela VANDOREL.",
                                              "umrConst_msg_eExclusaoAcertoVandorel"};
const TMensagemGuarda kNaoHaLeitoesDesc{
    "Não há leitões desclassificados para que você possa registrar a operação de \"%p\".", "umrConst_msg_eNaoHaLeitoesDesc"};
const TMensagemGuarda kNaoHaLeitoesLote{"Não há leitões no lote \"%p\" para que você possa registrar a operação de \"%p\".",
                                        "umrConst_msg_eNaoHaLeitoesLote"};
const TMensagemGuarda kCompraGeradaOutraGranja{
    "Essa compra de leitão foi gerada automaticamente pela venda a partir de outra granja do Mirel: \"%p\".\r\rPara excluir essa "
    "compra, você precisa entrar na outra granja e excluir a venda dos leitões.",
    nullptr};

// Translates the fixed sentence first and fills in the values afterwards; a text that already held
// an identification or a date would no longer be the one the key stands for.
QString Texto(const TMensagemGuarda& m, const QStringList& valores = {}) {
    const QString texto = QString::fromUtf8(m.texto);
    return SubstituiParametros(m.chave ? Traduz(texto, QString::fromLatin1(m.chave)) : Traduz(texto), valores);
}

// Case and surrounding blanks are ignored, so "s " counts as yes; an empty flag counts as no.
bool EhS(const QString& v) { return v.trimmed().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0; }
// Text that is no number converts to 0 and so counts as no: "15" passes, while "0" and "" do not.
bool AcimaDeZero(const QString& v) { return !v.isEmpty() && v.toDouble() > 0; }

// One run of the guard over one row.
class TGuarda {
public:
    // The row and the history query are held by reference and must outlive the guard. The mode is
    // raised to upper case, so 'e' is taken as a deletion too.
    TGuarda(TvdConnection& conexao, QChar modo, const TLinhaManejo& linha, TvdQuery& historico)
        : m_aux(&conexao), m_historico(historico), m_conexao(conexao), m_modo(modo.toUpper()), m_linha(linha) {}

    TResultadoGuardaManejo r;

    // Every mode other than 'E' is handled as an alteration.
    bool Exclusao() const { return m_modo == QLatin1Char('E'); }
    QString Campo(const char* nome) const { return m_linha.Texto(QString::fromLatin1(nome)); }

    // Refusal in both modes.
    void Recusa(const TMensagemGuarda& m, const QStringList& valores = {}) {
        // The first refusal keeps its message; later checks cannot replace it.
        if (!r.permitido) return;
        r.permitido = false;
        r.mensagem = Texto(m, valores);
    }
    // Dependent operations: the entry may no longer change; an exclusion is refused.
    void Dependente(const TMensagemGuarda& m, const QStringList& valores) {
        // On an alteration `permitido` is left as it is, so the record can still be opened and
        // this flag alone says that its entry data is fixed.
        r.permiteAlterarEntrada = false;
        if (Exclusao()) Recusa(m, valores);
    }
    // Refuses in both modes; the mode only selects which of the two messages is shown.
    void RecusaPorModo(const TMensagemGuarda& alteracao, const TMensagemGuarda& exclusao) {
        Recusa(Exclusao() ? exclusao : alteracao);
    }

    // Asks for a constant column because just the presence of a row matters. Keys and values pair
    // up by position, and the search replaces whatever m_aux held.
    bool Existe(const QString& tabela, const QStringList& chaves, const QStringList& valores) {
        return mrSQLFirebird.Seek(m_aux, tabela, {}, {QStringLiteral("1 AS Existe")}, chaves, valores);
    }
    // Reads the row left in m_aux by the last search, so it must be called before another check
    // uses that query.
    QString Primeiro(const QString& campo) const {
        return m_aux.IsEmpty() ? QString() : m_aux.FieldByName(campo).AsString().trimmed();
    }

    static QDate Amanha() { return QDate::currentDate().addDays(1); }

    // The first (latest) row of a history: its flag, code, operation and date.
    struct TUltima {
        QString flag, codigo, operacao;
        QDate data;
        bool existe = false;
    };
    // Relies on the history being sorted with the newest operation first. Without rows `existe`
    // stays false, which the callers treat as "not the latest".
    static TUltima Ultima(TvdQuery& q) {
        TUltima u;
        if (q.IsEmpty()) return u;
        q.First();
        u.existe = true;
        u.flag = q.FieldByName(QStringLiteral("Flag")).AsString().trimmed();
        u.codigo = q.FieldByName(QStringLiteral("Codigo")).AsString().trimmed();
        u.operacao = q.FieldByName(QStringLiteral("Operacao")).AsString().trimmed();
        u.data = q.FieldByName(QStringLiteral("Data")).AsDate();
        return u;
    }

    // The record must be the sow's latest operation.
    void HistoricoMatriz(const QString& flag, const QString& campoRegistro, const QString& campoAnimal) {
        const QString codigo = m_linha.Texto(campoRegistro);
        // Tells the caller that its own history query was refilled by this check; the checks that
        // work on m_aux leave this flag alone.
        r.historicoMatriz = true;
        mrSQLFirebird.PreencheDadosMatriz(m_historico, m_linha.Texto(campoAnimal), Amanha(), flag.at(0), {}, codigo);
        const TUltima u = Ultima(m_historico);
        // Both kind and code must match. Weaning 120 passes when the top row is 'D' with code 120;
        // when a covering 'C' with code 300 is on top, it is a dependent record.
        if (u.existe && u.flag == flag && u.codigo == codigo) return;
        Dependente(kUltimaOperacaoMatriz, {RetornaNomeEvento(flag.at(0)), u.operacao, FormataData(false, u.data)});
    }
    // The boar's latest operation must be of the record's kind.
    void HistoricoReprodutor(const QString& flag, const QString& cdReprodutor) {
        // Runs on m_aux, so the caller's sow history is not disturbed by a boar.
        mrSQLFirebird.RetornaHistoricoReprodutor(m_aux, cdReprodutor, Amanha(), flag.at(0));
        const TUltima u = Ultima(m_aux);
        if (u.existe && u.flag == flag) return;
        Dependente(kUltimaOperacao, {u.operacao, FormataData(false, u.data)});
    }

    void IdentificacaoReutilizada() {
        // An alteration skips the lookup, and a row that is already refused keeps its earlier
        // message.
        if (!Exclusao() || !r.permitido) return;
        const QString msg = VerificaIdentificacaoReutilizada(m_conexao, Campo("ID"), Campo("flAnimal"));
        if (!msg.isEmpty()) {
            r.permitido = false;
            r.mensagem = msg;
        }
    }

    void Matriz();
    void Reprodutor();
    void ReposicaoInterna();
    void Ocorrencia(int item);
    void Parto();
    void MovimentacaoLeitao();
    void MorteLeitao();
    void Desmame();

private:
    // One work query serves all checks, and each search overwrites the former result; codes needed
    // later are copied out first.
    TvdQuery m_aux;
    TvdQuery& m_historico;
    TvdConnection& m_conexao;
    QChar m_modo;
    const TLinhaManejo& m_linha;
};

// Lower case because the word stands in the middle of the messages; it is translated before the
// case is changed.
QString TermoReprodutorMinusculo() { return Traduz(ContextoGranja.TermoReprodutor()).toLower(); }

void TGuarda::Matriz() {
    const QString id = Campo("Id1");
    const QString mov = Campo("cdMovAnimais");
    // A movement found here means that the sow came from the farm's own stock, so her entry data
    // is fixed whatever else is recorded.
    if (!mov.isEmpty() && mrSQLFirebird.RetornaMovimentoReposicao(m_aux, mov)) {
        const QString lote = Primeiro(QStringLiteral("nmLote"));
        r.permiteAlterarEntrada = false;
        if (Exclusao()) {
            if (!lote.isEmpty()) Recusa(kReposicaoInternaMatLote, {id, lote, FormataData(false, m_linha.Data(QStringLiteral("dtEntrada")))});
            else Recusa(kReposicaoInternaMat, {id});
            // A deletion is already refused at this point, so the four searches below are spared;
            // an alteration goes on to them.
            return;
        }
    }
    const QString m = TmrCustomSQL::CodigoSQL(Campo("cdMatriz"));
    const QString matriz = QStringLiteral("cdMatriz");
    // Coverings count only with flCompraGestante 'N', since the one created by buying a pregnant
    // sow belongs to her entry and would otherwise block her deletion. The flAnimal conditions
    // leave out boar rows in the shared tables. The search stops at the first table with a match.
    const bool operacoes =
        Existe(QStringLiteral("emrCobertura"), {matriz, QStringLiteral("flCompraGestante")}, {m, TextoSQL(QStringLiteral("N"))}) ||
        Existe(QStringLiteral("emrParto"), {matriz}, {m}) ||
        Existe(QStringLiteral("emrOcorrencia"), {matriz, QStringLiteral("flAnimal")}, {m, TextoSQL(QStringLiteral("M"))}) ||
        Existe(QStringLiteral("emrVenda"), {matriz, QStringLiteral("flAnimal")}, {m, TextoSQL(QStringLiteral("M"))});
    if (operacoes) Dependente(kExclusaoMatriz, {id});
}

void TGuarda::Reprodutor() {
    const QString id = Campo("Id1");
    const QString termo = TermoReprodutorMinusculo();
    const QString mov = Campo("cdMovAnimais");
    // Same order as for a sow: the internal replacement is tested first, because its message
    // explains the refusal better than the general one.
    if (!mov.isEmpty() && mrSQLFirebird.RetornaMovimentoReposicao(m_aux, mov)) {
        const QString lote = Primeiro(QStringLiteral("nmLote"));
        r.permiteAlterarEntrada = false;
        if (Exclusao()) {
            if (!lote.isEmpty())
                Recusa(kReposicaoInternaRepLote, {termo, id, lote, FormataData(false, m_linha.Data(QStringLiteral("dtEntrada")))});
            else Recusa(kReposicaoInternaRep, {termo, id});
            return;
        }
    }
    const QString c = TmrCustomSQL::CodigoSQL(Campo("cdReprodutor"));
    const QString reprodutor = QStringLiteral("cdReprodutor");
    // A boar's work is looked up in emrMonta, where a sow's check uses coverings and farrowings;
    // occurrences and sales are limited to flAnimal 'R'.
    const bool operacoes =
        Existe(QStringLiteral("emrMonta"), {reprodutor}, {c}) ||
        Existe(QStringLiteral("emrOcorrencia"), {reprodutor, QStringLiteral("flAnimal")}, {c, TextoSQL(QStringLiteral("R"))}) ||
        Existe(QStringLiteral("emrVenda"), {reprodutor, QStringLiteral("flAnimal")}, {c, TextoSQL(QStringLiteral("R"))});
    if (operacoes) Dependente(kExclusaoReprodutor, {termo, id});
}

void TGuarda::ReposicaoInterna() {
    const QString mov = Campo("cdMovAnimais");
    // Without a movement code no animal can be traced from the row, so there is nothing to hold it
    // back.
    if (mov.isEmpty()) return;
    const QString chave = TmrCustomSQL::CodigoSQL(mov);
    // Any type other than 'M' is looked up among the boars. A movement that no animal refers to
    // passes without a refusal.
    if (Campo("flTipo") != QLatin1String("M")) {
        if (!mrSQLFirebird.Seek(m_aux, QStringLiteral("emrReprodutor"), {}, {QStringLiteral("cdReprodutor")},
                                {QStringLiteral("cdMovAnimais")}, {chave}))
            return;
        // The animal may have nothing after its entry, so its latest operation must still be of
        // kind 'E'.
        HistoricoReprodutor(QStringLiteral("E"), Primeiro(QStringLiteral("cdReprodutor")));
        return;
    }
    if (!mrSQLFirebird.Seek(m_aux, QStringLiteral("emrMatriz"), {}, {QStringLiteral("cdMatriz")}, {QStringLiteral("cdMovAnimais")},
                            {chave}))
        return;
    // Copied out before the next call, which refills m_aux with the history.
    const QString cdMatriz = Primeiro(QStringLiteral("cdMatriz"));
    mrSQLFirebird.PreencheDadosMatriz(m_aux, cdMatriz, Amanha(), QLatin1Char('E'));
    const TUltima u = Ultima(m_aux);
    // The entry row of a sow carries her own code, so it is compared with cdMatriz and not with
    // the movement's code.
    if (u.existe && u.flag == QLatin1String("E") && u.codigo == cdMatriz) return;
    Dependente(kUltimaOperacaoMatriz, {RetornaNomeEvento(QLatin1Char('M')), u.operacao, FormataData(false, u.data)});
}

void TGuarda::Ocorrencia(int item) {
    const QString tipo = Campo("cdTipoOcorrencia");
    // The first three tests cover records written by another operation: a return to heat by a
    // covering, a loss by a discard, a discard by a sale. They refuse both modes and come before
    // the history, as even the latest such record must be changed through its source. Type 3 with
    // both links gets the covering's message.
    if (tipo == QLatin1String("3") && !Campo("cdCoberturaRelacionada").isEmpty()) return Recusa(kRepCioGeradaCob);
    if ((tipo == QLatin1String("3") || tipo == QLatin1String("4") || tipo == QLatin1String("7")) && !Campo("cdDescarte").isEmpty())
        return Recusa(kPerdaReprdGeradaDescarte, {RetornaNomeEvento(tipo.at(0))});
    if (tipo == QLatin1String("2") && !Campo("cdVenda").isEmpty()) return Recusa(kDescarteGeradoVenda);
    // Only item 6 also asks whether the identification is taken again; when it is, the history is
    // not read.
    if (item == 6) {
        IdentificacaoReutilizada();
        if (!r.permitido) return;
    }
    // The history helpers take the first character of the type, so an empty type must not reach
    // them.
    if (tipo.isEmpty()) return;
    const QString animal = Campo("flAnimal");
    // The occurrence type itself serves as the history flag. An animal that is neither 'M' nor 'R'
    // gets no history check.
    if (animal == QLatin1String("M")) HistoricoMatriz(tipo, QStringLiteral("cdOcorrencia"), QStringLiteral("cdMatriz"));
    else if (animal == QLatin1String("R")) HistoricoReprodutor(tipo, Campo("cdReprodutor"));
}

void TGuarda::Parto() {
    const QString parto = Campo("cdParto");
    // Looks at the history through m_aux, so the caller's query and the historicoMatriz flag stay
    // untouched. The farrowing passes when it is the latest row by kind and code.
    mrSQLFirebird.PreencheDadosMatriz(m_aux, Campo("cdMatriz"), Amanha(), QLatin1Char('P'), parto, parto);
    const TUltima u = Ultima(m_aux);
    if (u.existe && u.flag == QLatin1String("P") && u.codigo == parto) return;
    Dependente(kUltimaOperacaoMatriz, {RetornaNomeEvento(QLatin1Char('P')), u.operacao, FormataData(false, u.data)});
}

void TGuarda::MovimentacaoLeitao() {
    // A movement written by a weaning follows that weaning, so it is refused in both modes before
    // either litter is examined.
    if (!Campo("cdDesmame").isEmpty()) return Recusa(kMovimentacaoGeradaDesmame);
    // Each side of the transfer pairs a sow column with the farrowing whose litter is touched, the
    // event letter for the message and the column with the sow's name. The receiving side comes
    // first.
    const struct {
        const char *matriz, *parto, *nome;
        char evento;
    } lados[] = {{"cdMatrizReceptora", "cdPartoDestino", "MatrizReceptora", 'R'},
                 {"cdMatrizDoadora", "cdPartoOrigem", "MatrizDoadora", 'S'}};
    for (const auto& l : lados) {
        // A side with no sow, or whose litter is not weaned yet, sets no limit.
        if (Campo(l.matriz).isEmpty() || !mrSQLFirebird.VerificaDesmameParto(m_aux, Campo(l.parto))) continue;
        Dependente(kExclusaoJaTemDesmame, {RetornaNomeEvento(QLatin1Char(l.evento)), Campo(l.nome),
                                           FormataData(false, m_aux.FieldByName(QStringLiteral("dtDesmame")).AsDate())});
        // When both litters are weaned, a deletion reports the receiving sow and stops; an
        // alteration goes on to the donor.
        if (!r.permitido) return;
    }
}

void TGuarda::MorteLeitao() {
    const QString parto = Campo("cdRelacionado");
    // A death not linked to a farrowing has no weaning to depend on. VerificaDesmameParto leaves
    // the weaning in m_aux, from which the date in the message is read.
    if (parto.isEmpty() || !mrSQLFirebird.VerificaDesmameParto(m_aux, parto)) return;
    Dependente(kExclusaoJaTemDesmame, {RetornaNomeEvento(QLatin1Char('O')), Campo("Id1"),
                                       FormataData(false, m_aux.FieldByName(QStringLiteral("dtDesmame")).AsDate())});
}

void TGuarda::Desmame() {
    // A weaning created because the sow ran out of piglets can be undone only through the
    // operation that emptied her, hence the refusal in both modes.
    if (EhS(Campo("flGeradoAutomaticamente"))) return Recusa(kDesmameGeradoAutomaticamente, {Campo("Matriz")});
    const QString lote = Campo("cdLote");
    // The lot matters only to a deletion, which would take the piglets out of it; an alteration or
    // a weaning without a lot goes straight to the history.
    if (Exclusao() && !lote.isEmpty()) {
        // The weaned piglets' lot must still be in the first lot phase.
        const bool naPrimeiraFase =
            Existe(QStringLiteral("emrLote"), {QStringLiteral("cdEmpresa"), QStringLiteral("cdLote"), QStringLiteral("flSituacao")},
                   {TmrCustomSQL::CodigoSQL(vdAplicacao.GetEmpresa()), TmrCustomSQL::CodigoSQL(lote),
                    TextoSQL(QString::number(RetornaFaseInicialLote()))});
        // Leaves before the sow's history is read, so the caller's history query stays as it was.
        if (!naPrimeiraFase) return Recusa(kExclusaoDesmameLote);
    }
    HistoricoMatriz(QStringLiteral("D"), QStringLiteral("cdDesmame"), QStringLiteral("cdMatriz"));
}

// Lot-phase ids: the phase's digit (4..7) followed by the suffix.
bool EhItemLote(int item, int sufixo) {
    // With suffix 6 the ids are 46, 56, 66 and 76. A suffix of 10 or more needs two places, so 12
    // would give 412 to 712.
    for (int prefixo = 4; prefixo <= 7; ++prefixo)
        if (item == prefixo * (sufixo >= 10 ? 100 : 10) + sufixo) return true;
    return false;
}

}  // namespace

// Entry point for alteration and deletion. The unnamed int has no effect on the result, and
// historicoMatriz must stay open to be refilled, as sow checks may leave their history in it.
TResultadoGuardaManejo VerificaAlteracaoManejo(TvdConnection& conexao, int item, int, QChar modo, const TLinhaManejo& linha,
                                               TvdQuery& historicoMatriz) {
    TGuarda g(conexao, modo, linha, historicoMatriz);
    // The three groups join fixed ids with the lot-phase ids of one suffix: feed adds 46 to 76 to
    // 9, 22 and 36. They are called only in the default branch, so an id with its own case never
    // reaches them.
    auto racao = [&] { return item == 9 || item == 22 || item == 36 || EhItemLote(item, 6); };
    auto vacina = [&] { return item == 10 || item == 23 || item == 37 || EhItemLote(item, 7); };
    auto material = [&] { return item == 11 || item == 29 || item == 80 || EhItemLote(item, 9); };
    switch (item) {
    case 1: g.Matriz(); break;
    case 2: g.Reprodutor(); break;
    case 4: g.ReposicaoInterna(); break;
    case 5: g.IdentificacaoReutilizada(); break;
    // These six ids share one check, because the occurrence type in the row, and not the id,
    // decides the rules; the id is passed on for the extra test of item 6.
    case 6:
    case 7:
    case 8:
    case 24:
    case 25:
    case 27: g.Ocorrencia(item); break;
    case 21:
        // The covering of a sow bought pregnant belongs to the purchase and is refused in both
        // modes; any other covering must be the sow's latest operation.
        if (EhS(g.Campo("flCompraGestante"))) g.Recusa(kCoberturaGeradaCompra);
        else g.HistoricoMatriz(QStringLiteral("C"), QStringLiteral("cdCobertura"), QStringLiteral("cdMatriz"));
        break;
    case 31: g.Parto(); break;
    case 32: g.MovimentacaoLeitao(); break;
    case 33: g.MorteLeitao(); break;
    case 34: g.Desmame(); break;
    // One id for each phase digit 4 to 7, with suffix 5. A filled cdGranja marks a purchase
    // written by another farm's sale, which has to be undone there.
    case 45:
    case 55:
    case 65:
    case 75:
        if (!g.Campo("cdGranja").isEmpty()) g.Recusa(kCompraGeradaOutraGranja, {g.Campo("nmEntidade")});
        break;
    case 81:
        if (EhS(g.Campo("flAcertoMaternidadeVandorel"))) g.Recusa(kExclusaoAcertoVandorel);
        break;
    // An id in none of the groups gets no check, and `r` is returned as it started.
    default:
        if (racao()) {
            if (EhS(g.Campo("flGeradoAutomatico"))) g.RecusaPorModo(kLancRacaoAlteracao, kLancRacaoExclusao);
        } else if (vacina()) {
            // Vaccines and materials are tied to a purchase by the code of the source record, so 0
            // or empty means typed by hand; feed uses a yes/no flag instead.
            if (AcimaDeZero(g.Campo("cdLancamentoVacinaOrigem"))) g.RecusaPorModo(kLancVacinaAlteracao, kLancVacinaExclusao);
        } else if (material()) {
            if (AcimaDeZero(g.Campo("cdLancamentoMaterialOrigem"))) g.RecusaPorModo(kLancMaterialAlteracao, kLancMaterialExclusao);
        }
        break;
    }
    return g.r;
}

QString VerificaIdentificacaoReutilizada(TvdConnection& conexao, const QString& id, const QString& flAnimal) {
    // Only the part before the first "@" is compared: "A12@3" is looked up as "A12". Nothing
    // before the sign means there is no identification to look for.
    const QString identificacao = id.section(QLatin1Char('@'), 0, 0).trimmed();
    if (identificacao.isEmpty()) return {};
    // Anything other than "M" is searched among the boars.
    const bool matriz = flAnimal.trimmed() == QLatin1String("M");
    const QString chave = matriz ? ChaveDaIdentificacao(conexao, QStringLiteral("emrMatriz"), QStringLiteral("cdMatriz"), identificacao)
                                 : ChaveDaIdentificacao(conexao, QStringLiteral("emrReprodutor"), QStringLiteral("cdReprodutor"),
                                                        identificacao);
    // No key means the identification is free, and the empty text tells the caller to go on.
    if (chave.isEmpty()) return {};
    if (matriz) return Texto(kMatrizJahCadastradaVenda, {identificacao});
    const QString termo = TermoReprodutorMinusculo();
    return Texto(kReprodutorJahCadastradoVenda, {termo, identificacao, termo});
}

QString VerificaInclusaoManejo(TvdConnection& conexao, int item, int fase) {
    // Only items 71, 74 and 78 in the two special phases depend on a balance; any other
    // combination is accepted without a query.
    if ((fase != Fase::Desclassificados && fase != Fase::Hospital) || (item != 71 && item != 74 && item != 78)) return {};
    const qint64 empresa = vdAplicacao.GetEmpresa().toLongLong();
    const QString sFase = QString::number(fase);
    TvdQuery q(&conexao);
    if (fase == Fase::Desclassificados) {
        // At least one piglet must be left in the farm's lot for this phase: a balance of 1
        // passes, 0 is refused.
        if (mrSQLFirebird.RetornaSaldoLoteSala(q, sFase, QString::number(LoteDesclassificadosDaGranja(empresa))) >= 1) return {};
        // Picks the operation named in the message: item 74 is 'O', items 71 and 78 are 'V'.
        const QChar tipo = item == 74 ? QLatin1Char('O') : QLatin1Char('V');
        return Texto(kNaoHaLeitoesDesc, {RetornaNomeMovimentoLote(tipo, sFase)});
    }
    // Only the hospital phase gets this far, as the other one has returned on both paths.
    if (mrSQLFirebird.RetornaSaldoLoteSala(q, sFase, QString::number(LoteHospitalDaGranja(empresa))) >= 1) return {};
    const QChar tipo = item == 74 ? QLatin1Char('O') : QLatin1Char('V');
    // This message names the lot before the operation, so the hospital term is passed first.
    return Texto(kNaoHaLeitoesLote, {ContextoGranja.TermoHospital(), RetornaNomeMovimentoLote(tipo, sFase)});
}
