/*
 * Turns one call about a document into rows of evdMovFinanceira. Executa stores the arguments in
 * members and processa runs ProcessaOperacao, which chooses from the operation letter and the
 * payment kind whether to delete, insert or hand over to the plan dialog. The steps share those
 * members, first as raw text and then as SQL literals, so an instance serves one call at a time.
 * The steps are virtual, which lets the swine variant add its lot without repeating the choice.
 */
#include "data/herd/Financeiro.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"

#include <QDateTime>

// Shared instances whose members are overwritten by each call, so UltimoMovimento must be read
// before the next call on the same instance.
TvdFinanceiro vdFinanceiro;
TmrFinanceiro mrFinanceiro;

namespace {

const QString kNulo = QStringLiteral("NULL");
const QString kTabela = QStringLiteral("evdMovFinanceira");

// The local static is built on first use, so a dialog can be installed even while other globals
// are still being initialised.
TDialogoParcelas& dialogo() {
    static TDialogoParcelas d;
    return d;
}

}  // namespace

void DefineDialogoParcelas(TDialogoParcelas d) { dialogo() = std::move(d); }
const TDialogoParcelas& DialogoParcelas() { return dialogo(); }

// Fills either m_nota or m_origem and clears the other; deletion and insertion later tell the
// document kind by which one holds text. The connection is borrowed, not owned.
void TvdFinanceiro::guarda(TvdConnection& c, const QString& tipoDocumento, const QString& documento, const QString& conta,
                           const QString& entidade, const QString& operacao, const QString& tipoPagamento,
                           const QString& obs, double valor, const QDate& data) {
    m_conexao = &c;
    // Each call answers for itself: a plan confirmed earlier says nothing about this one.
    m_resultado = false;
    m_ultimoMovimento = 0;
    if (tipoDocumento == QLatin1String("N")) {
        m_nota = documento.trimmed();
        m_origem.clear();
    } else {
        m_nota.clear();
        m_origem = documento.trimmed();
    }
    m_conta = conta.trimmed();
    m_entidade = entidade.trimmed();
    m_obs = obs;
    m_tipoPagamento = tipoPagamento;
    m_valor = valor;
    m_data = data;
    m_operacao = operacao.isEmpty() ? QChar() : operacao.at(0);
}

bool TvdFinanceiro::processa() {
    // Holds a reference to m_conexao and sets it to null when processa is left, by return or by
    // exception.
    struct Solta {
        TvdConnection*& c;
        ~Solta() { c = nullptr; }
    } solta{m_conexao};
    ProcessaOperacao();
    return m_resultado;
}

// The steps are public, so one called outside Executa reaches this error instead of an old
// connection.
TvdConnection& TvdFinanceiro::conexao() const {
    if (!m_conexao) throw EvdErro(QStringLiteral("Movimentação financeira sem conexão."));
    return *m_conexao;
}

bool TvdFinanceiro::Executa(TvdConnection& c, const QString& tipoDocumento, const QString& documento,
                            const QString& conta, const QString& entidade, const QString& operacao,
                            const QString& tipoPagamento, const QString& obs, double valor, const QDate& data) {
    guarda(c, tipoDocumento, documento, conta, entidade, operacao, tipoPagamento, obs, valor, data);
    return processa();
}

void TvdFinanceiro::ProcessaOperacao() {
    // A deletion works from the raw note or origin code and needs no literals.
    if (m_operacao != QLatin1Char('E')) PreparaValores();
    const bool aVista = m_tipoPagamento == QLatin1String("V");
    const bool parcelado = m_tipoPagamento == QLatin1String("P");
    if (m_operacao == QLatin1Char('I')) {
        if (aVista) GravaMovimento();
        else if (parcelado) GeraParcelas();
    } else if (m_operacao == QLatin1Char('A')) {
        if (aVista) {
            // The old entries go before the new one is written; in the other order the delete by
            // note would take the fresh entry too.
            ExcluiMovimentos();
            GravaMovimento();
        } else if (parcelado) {
            GeraParcelas();  // the plan dialog replaces the note's entries itself
        } else {
            // The document changed to a pending kind, so entries from its former payment kind must
            // disappear. An insert of such a kind has nothing to remove and writes nothing.
            ExcluiMovimentos();
        }
    } else {
        ExcluiMovimentos();
    }
}

void TvdFinanceiro::PreparaValores() {
    m_litConta = TmrCustomSQL::CodigoOuNulo(m_conta);
    m_litEntidade = TmrCustomSQL::CodigoOuNulo(m_entidade);
    // A value of 0 is stored as NULL; a negative one keeps its sign, so -150.5 stays -150.5.
    m_litValor = qAbs(m_valor) > 0 ? mrSQLFirebird.getFormatedFloat(m_valor) : kNulo;
    m_litData = TmrCustomSQL::DataInformada(m_data) ? mrSQLFirebird.getFormatedDate(m_data) : kNulo;
    m_litSituacao = mrSQLFirebird.getFormatedString(QStringLiteral("F"));
    m_litObs = m_obs.isEmpty() ? kNulo : mrSQLFirebird.getFormatedString(m_obs);
    m_litNota = TmrCustomSQL::CodigoOuNulo(m_nota);
    m_litOrigem = TmrCustomSQL::CodigoOuNulo(m_origem);
}

qint64 TvdFinanceiro::GravaMovimento() {
    TvdQuery q(&conexao());
    const qint64 codigo = mrSQLFirebird.GetMaxField(q, kTabela, QStringLiteral("cdMovFinanceira")) + 1;
    // With 57 as the highest key the entry gets 58, and with neither note nor origin its
    // cdOrigemMovimento is 58 as well.
    const QString cd = QString::number(codigo);
    // A stand-alone entry is its own origin, so the finance screens find it by that code.
    const QString origem = m_nota.isEmpty() && m_origem.isEmpty() ? cd : m_litOrigem;
    mrSQLFirebird.SQLInsert(
        q, kTabela,
        {{QStringLiteral("cdMovFinanceira"), cd},
         {QStringLiteral("cdConta"), m_litConta},
         {QStringLiteral("cdEntidade"), m_litEntidade},
         {QStringLiteral("cdEmpresa"), TmrCustomSQL::CodigoSQL(vdAplicacao.GetEmpresa())},
         {QStringLiteral("vlMovimento"), m_litValor},
         {QStringLiteral("PesoMovimento"), kNulo},
         {QStringLiteral("dtMovimento"), m_litData},
         {QStringLiteral("flSituacao"), m_litSituacao},
         {QStringLiteral("Obs"), m_litObs},
         {QStringLiteral("cdNota"), m_litNota},
         {QStringLiteral("cdOrigemMovimento"), origem},
         {QStringLiteral("flTipoPagamento"), mrSQLFirebird.getFormatedString(m_tipoPagamento)},
         {QStringLiteral("dtRegistro"),
          mrSQLFirebird.getFormatedDateTimeParts(QDate::currentDate(), QTime::currentTime())}});
    // Set after the insert, so a failed insert leaves the 0 put there by guarda.
    m_ultimoMovimento = codigo;
    return codigo;
}

// A note loses all its entries and its instalment plan; an origin code removes the one row with
// that key. With both codes empty nothing is deleted.
void TvdFinanceiro::ExcluiMovimentos() {
    TvdQuery q(&conexao());
    if (!m_nota.isEmpty()) {
        const QString nota = TmrCustomSQL::CodigoSQL(m_nota);
        mrSQLFirebird.SQLDelete(q, kTabela, {{QStringLiteral("cdNota"), nota}});
        mrSQLFirebird.SQLDelete(q, QStringLiteral("evdMovFinanceiraConfigParcelas"), {{QStringLiteral("cdNota"), nota}});
    } else if (!m_origem.isEmpty()) {
        // The finance screens pass a single entry's own code as its origin.
        mrSQLFirebird.SQLDelete(q, kTabela, {{QStringLiteral("cdMovFinanceira"), TmrCustomSQL::CodigoSQL(m_origem)}});
    }
}

TPresetsParcelas TvdFinanceiro::PresetsParcelas() const {
    TPresetsParcelas p;
    // The sign decides the kind: 200 is 'E', while -200 and 0 are 'S'.
    p.tipoMovimento = m_valor > 0 ? QLatin1Char('E') : QLatin1Char('S');
    p.operacao = m_operacao;
    p.conta = m_litConta.isEmpty() ? TmrCustomSQL::CodigoOuNulo(m_conta) : m_litConta;
    p.entidade = m_litEntidade.isEmpty() ? TmrCustomSQL::CodigoOuNulo(m_entidade) : m_litEntidade;
    p.valorTotal = m_valor;
    p.nota = m_nota;
    p.dataDocumento = m_data;
    return p;
}

void TvdFinanceiro::GeraParcelas() {
    const TDialogoParcelas& d = DialogoParcelas();
    // Without a dialog nobody can confirm a plan: the save stops as if it were cancelled.
    if (!d || !d(conexao(), PresetsParcelas())) throw EAbortSilencioso();
    m_resultado = true;
}

// ---- swine variant -------------------------------------------------------------------------

bool TmrFinanceiro::Executa(TvdConnection& c, const QString& tipoDocumento, const QString& documento,
                            const QString& conta, const QString& entidade, const QString& operacao,
                            const QString& tipoPagamento, const QString& obs, double valor, const QDate& data) {
    // The instance is shared, so a lot left by an earlier ExecutaComLote would otherwise land on
    // this entry.
    m_lote.clear();
    return TvdFinanceiro::Executa(c, tipoDocumento, documento, conta, entidade, operacao, tipoPagamento, obs, valor, data);
}

bool TmrFinanceiro::ExecutaComLote(TvdConnection& c, const QString& tipoDocumento, const QString& documento,
                                   const QString& conta, const QString& entidade, const QString& operacao,
                                   const QString& tipoPagamento, const QString& obs, const QString& lote, double valor,
                                   const QDate& data) {
    // Calls guarda and processa directly, because Executa would clear the lot.
    guarda(c, tipoDocumento, documento, conta, entidade, operacao, tipoPagamento, obs, valor, data);
    m_lote = lote.trimmed();
    return processa();
}

// Reached through the virtual call in ProcessaOperacao, so the lot literal is ready before
// GravaMovimento needs it.
void TmrFinanceiro::PreparaValores() {
    TvdFinanceiro::PreparaValores();
    m_litLote = TmrCustomSQL::CodigoOuNulo(m_lote);
}

// The base class inserts the row and this step then adds the lot by its key; without a lot, cdLote
// is set to NULL.
qint64 TmrFinanceiro::GravaMovimento() {
    const qint64 codigo = TvdFinanceiro::GravaMovimento();
    TvdQuery q(&conexao());
    mrSQLFirebird.SQLUpdate(q, kTabela, {{QStringLiteral("cdLote"), m_litLote}},
                            {{QStringLiteral("cdMovFinanceira"), QString::number(codigo)}});
    return codigo;
}

TPresetsParcelas TmrFinanceiro::PresetsParcelas() const {
    TPresetsParcelas p = TvdFinanceiro::PresetsParcelas();
    p.suino = true;
    // The lot is handed over as raw text, unlike the account and entity, which go as literals.
    p.lote = m_lote;
    p.obs = m_obs;
    return p;
}
