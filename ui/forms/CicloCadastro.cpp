/*
 * Runs the confirm step of an entry form: closed-period check, required fields, then the write and
 * its change-log row in one transaction. ExecutaOperacao drives it and picks the path from
 * Operacao; the form's hooks do the form-specific work, and protegido commits or rolls back around
 * them. The key travels in Codigo for an insertion and in ValorChaveAtual for an alteration or
 * exclusion, so the right one must be set before the log is written. The period settings and the
 * exported-record switch are single instances shared by the whole program. Refusals already shown
 * to the user leave as EAbortSilencioso.
 */
#include "ui/forms/CicloCadastro.h"
#include "ui/controls/vdComum.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/Usuarios.h"
#include "core/sql/vdCustomSQL.h"
#include "core/text/LogFile.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensVd.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"

#include <QApplication>
#include <QCursor>

namespace {

using T = TvdDBType;

// Gates both the closed-period rule and the change log; on other databases ValidaPeriodoLancamento
// and GravaLog return without doing anything.
bool bancoComRegra() {
    const T t = vdAplicacao.GetvdDBType();
    return t == T::vddbtypeMSAccess || t == T::vddbtypeFirebird;
}

QString msgCodigoVazio() {
    return Traduz(QStringLiteral("A operação de Inclusão foi cancelada, porque a variável \"cdUltimaInclusao\" está VAZIA. "
                                 "\r\nEsta variável é necessária para a gravação de \"evdLog\".\r\nFaça os ajustes "
                                 "necessários para setar o valor desta variável quando for uma operação de Inclusão "
                                 "\r\nAvise a equipe de desenvolvimento."),
                  QStringLiteral("uvdFormConfirmarCancelarCad2002_cdUltimaInclusao"));
}

QString msgJaExportado() {
    return Traduz(QStringLiteral("Este lançamento já foi exportado.\r\n\r\nConfirma operação?"),
                  QStringLiteral("uvdFormConfirmarCancelarCad2002_JaExportado"));
}

}  // namespace

// Returns a reference to the one shared instance, which stays inactive until it is assigned.
// ValidaPeriodoLancamento reads it again on each save, so a change applies from the next one.
TBloqueioLancamentos& BloqueioLancamentos() {
    static TBloqueioLancamentos b;
    return b;
}

// Builds a fresh value and leaves the shared settings alone. The rule stays inactive when
// emrConfig has no row, when tpUsuarioBloqueio is neither 1 nor 2, or, for 2, when the user code
// is not a number, since it then converts to 0.
TBloqueioLancamentos LeBloqueioLancamentos(TvdConnection& conexao, const QString& flStatusUsuario,
                                           const QString& cdUsuario, const QDate& hoje) {
    TBloqueioLancamentos b;
    b.referencia = hoje;
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT flTipoBloqueio, tpUsuarioBloqueio, nuDiasDeBloqueio FROM emrConfig");
    q.Open();
    if (q.IsEmpty()) return b;
    const qint64 tpUsuario = q.FieldByName(QStringLiteral("tpUsuarioBloqueio")).AsInteger();
    if (tpUsuario == 1) b.ativo = flStatusUsuario.trimmed() == QLatin1String("0");
    else if (tpUsuario == 2) b.ativo = cdUsuario.toLongLong() > 0;
    b.tipo = static_cast<int>(q.FieldByName(QStringLiteral("flTipoBloqueio")).AsInteger());
    b.dias = static_cast<int>(q.FieldByName(QStringLiteral("nuDiasDeBloqueio")).AsInteger());
    return b;
}

// Judges by b.tipo alone and does not look at b.ativo, so the caller must test that first.
QString VerificaPeriodoFechado(const QDate& d, QChar operacao, const TBloqueioLancamentos& b) {
    if (!d.isValid()) return {};
    const QDate& r = b.referencia;
    switch (b.tipo) {
    case 1: {
        // The current month is open whatever the day, and so are future dates.
        if ((d.year() == r.year() && d.month() == r.month()) || d > r) return {};
        // A day beyond the month's end closes the month on its last day.
        const QDate c(r.year(), r.month(), qMin(qMax(b.dias, 1), r.daysInMonth()));
        // With N = 5 and today 10 March, the closing day has passed and a February date is
        // refused. On 3 March February is still open, but 31 January is refused because it lies
        // before 1 February.
        if (r >= c) return msg_eBloqueioRegistrosMesAnterior;
        const QDate inicioMesAnterior = QDate(r.year(), r.month(), 1).addMonths(-1);
        return d < inicioMesAnterior ? msg_eBloqueioRegistrosMesAnterior : QString();
    }
    // The limit day itself is closed: with N = 10 and today 20 March, 11 March passes and 10 March
    // is refused.
    case 2: return d > r.addDays(-b.dias) ? QString() : msg_eBloqueioRegistrosUltXDias;
    case 3: return operacao == QLatin1Char('I') ? QString() : msg_eBloqueioRegistrosTodos;
    default: return {};
    }
}

bool& VerificaExportadoIntegradora() {
    static bool ligado = false;
    return ligado;
}

// Only text that fits a 64-bit integer counts as a number, and it is written trimmed: " 12 " gives
// 12. Empty or longer text is quoted as it came.
QString LiteralChave(const QString& valor) {
    bool ok = false;
    valor.trimmed().toLongLong(&ok);
    return ok ? valor.trimmed() : TextoSQL(valor);
}

TCicloCadastro::TCicloCadastro(TvdConnection* conexao)
    : qyGeral(conexao ? conexao : vdAplicacao.GetADOConnection()) { qyGeral.vdDefaultDeleteMessage = true; }

void TCicloCadastro::exigeTabela() const {
    if (NomeTabela.isEmpty()) throw EvdErro(QStringLiteral("A PROPRIEDADE \"NomeTabela\" ESTA EM BRANCO"));
    if (CampoChave.isEmpty()) throw EvdErro(QStringLiteral("A PROPRIEDADE \"CampoChave\" ESTA EM BRANCO"));
}

// Reads the current maximum at the moment of the call, so it must run inside the transaction that
// writes the record, as ExecutaOperacao does.
QString TCicloCadastro::ProximoCodigoPadrao() {
    exigeTabela();
    TvdQuery q(Conexao());
    return QString::number(vdCustomSQL.GetMaxField(q, NomeTabela, CampoChave) + 1);
}

void TCicloCadastro::ValidaPeriodoLancamento() {
    const TBloqueioLancamentos& b = BloqueioLancamentos();
    if (!bancoComRegra() || !b.ativo) return;
    auto recusa = [&](const QDate& data) {
        const QString msg = VerificaPeriodoFechado(data, Operacao, b);
        if (msg.isEmpty()) return false;
        MensagemErro(msg, {QString::number(b.dias)});
        return true;
    };
    // Insertion and exclusion have a single date to test, the one the form shows now. Without a
    // PegaDataOperacao hook the date already in DataOperacao is used.
    if (Operacao != QLatin1Char('A')) {
        if (PegaDataOperacao) DataOperacao = PegaDataOperacao();
        if (recusa(DataOperacao)) throw EAbortSilencioso();
        return;
    }
    const bool validaAlteracao = ValidaPeriodoNaAlteracao ? ValidaPeriodoNaAlteracao() : true;
    // A form may let its alterations skip the rule, except where every alteration is barred.
    if (!validaAlteracao && b.tipo != 3) return;
    // Both the stored date and the new one must lie in an open period.
    if (recusa(DataOperacao)) throw EAbortSilencioso();
    const QDate guardada = DataOperacao;
    if (PegaDataOperacao) DataOperacao = PegaDataOperacao();
    if (recusa(DataOperacao)) {
        // Puts the stored date back, so that a second attempt tests it again and not the date just
        // refused.
        DataOperacao = guardada;
        throw EAbortSilencioso();
    }
}

void TCicloCadastro::IniciaTransacao() {
    TvdConnection* c = Conexao();
    if (!c) throw EvdErroBanco(QStringLiteral("A consulta não tem uma conexão com o banco de dados."));
    // A transaction of the cycle that is still open is kept, which makes a second call harmless;
    // the reset below only drops a scope that is already finished.
    if (TransacaoPropria()) return;
    m_transacao.reset();
    // MySQL saves statement by statement here.
    if (vdAplicacao.GetvdDBType() == T::vddbtypeMySQL) return;
    // On MySQL no scope is created, and ConfirmaTransacao and CancelaTransacao then find nothing
    // to end.
    m_transacao = std::make_unique<TEscopoTransacao>(*c);
}

void TCicloCadastro::ConfirmaTransacao() {
    // The scope is moved out before Commit, so the member is empty even if Commit raises, and
    // TransacaoPropria stops reporting it.
    if (auto t = std::move(m_transacao)) t->Commit();
}

void TCicloCadastro::CancelaTransacao() {
    if (auto t = std::move(m_transacao)) t->Rollback();
}

// Runs the steps and commits, or rolls back and passes the original exception on. With
// iniciaTransacao false it works in the transaction the form already began.
void TCicloCadastro::protegido(const std::function<void()>& passos, bool iniciaTransacao) {
    if (iniciaTransacao) IniciaTransacao();
    try {
        passos();
        ConfirmaTransacao();
    } catch (...) {
        // Must be read before CancelaTransacao, which empties the member. It tells whether a
        // form-held transaction was lost and has to be begun again.
        const bool eraPropria = TransacaoPropria();
        try {
            CancelaTransacao();
            if (!iniciaTransacao && eraPropria) IniciaTransacao();
        } catch (const std::exception& e) {
            // A failure of the rollback is only logged, so that the user sees the error that
            // caused it.
            GravaLogSQL(QStringLiteral("CancelaTransacao: ") + MensagemDaExcecao(e));
        }
        throw;
    }
}

void TCicloCadastro::ExecutaOperacao(TOpcoesOperacao opcoes) {
    TCursorEspera cursor;
    // Runs before any transaction of its own is begun, so a refused date leaves nothing to roll
    // back.
    ValidaPeriodoLancamento();
    const QChar op = Operacao;
    const bool novaTransacao = !opcoes.transacaoDaForma;
    if (op == QLatin1Char('I')) {
        if (ValidaCamposObrigatorios) ValidaCamposObrigatorios();
        // The key is drawn inside the transaction that writes the record.
        protegido(
            [&] {
                // Codigo has to be set before GravaDados and GravaLog: the log row uses it as its
                // key, and an empty one aborts the insertion.
                Codigo = ProximoCodigo ? ProximoCodigo() : ProximoCodigoPadrao();
                if (GravaDados) GravaDados();
                GravaLog();
                ++QtdeInclusoes;
            },
            novaTransacao);
        // Clearing waits for the commit. If a step raises, this is not reached and the typed
        // values remain for another try.
        if (LimpaCampos) LimpaCampos();
        if (FocaPrimeiroControle) FocaPrimeiroControle();
    } else if (op == QLatin1Char('A')) {
        if (ValidaCamposObrigatorios) ValidaCamposObrigatorios();
        protegido(
            [&] {
                if (opcoes.logAntesDaAlteracao) GravaLog();
                if (GravaDados) GravaDados();
                if (!opcoes.logAntesDaAlteracao) GravaLog();
            },
            novaTransacao);
    } else if (op == QLatin1Char('E')) {
        // The log goes first: the row still exists, so its summary can be kept.
        protegido(
            [&] {
                GravaLog();
                ExecutaExclusao();
            },
            novaTransacao);
    }
    if (op == QLatin1Char('A') || op == QLatin1Char('E')) Codigo.clear();
    // Reached only when no step raised; a refusal or error leaves the earlier value.
    Confirmou = true;
}

// Writes the change-log row through the cycle's connection, so it is committed or undone with the
// record. It can run before or after the write, as ExecutaOperacao chooses.
void TCicloCadastro::GravaLog() {
    if (!GravaLogAtivo || !bancoComRegra()) return;
    QString chave;
    if (Operacao == QLatin1Char('I')) {
        chave = Codigo;
        if (chave.trimmed().isEmpty()) {
            MensagemErro(msgCodigoVazio());
            throw EAbortSilencioso();
        }
    } else {
        chave = ValorChaveAtual;
    }
    QString guid;
    // Without a key there is no record to look up; InfoLog is cleared so that the summary of an
    // earlier record is not logged again.
    if (!chave.isEmpty()) RetornaGuidRegistro(*Conexao(), NomeTabela, InfoLog, guid, LiteralChave(chave), CampoChave);
    else InfoLog.clear();
    ::GravaLog(*Conexao(), vdAplicacao.GetEmpresa(), InfoLog, guid, chave, NomeTabela, NomeForm, QString(Operacao),
               vdAplicacao.GetcdUsuario());
}

// Tells whether another record meets the condition, which the callers build as ready SQL.
bool TCicloCadastro::existe(const QString& condicao) {
    exigeTabela();
    TvdQuery q(Conexao());
    q.SQL() << QStringLiteral("SELECT ") + ExigeIdentificadorSQL(CampoChave)
            << QStringLiteral("FROM ") + ExigeIdentificadorSQL(NomeTabela) << QStringLiteral("WHERE ") + condicao;
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        // In an alteration the record may keep its own value.
        if (Operacao == QLatin1Char('A') && q.Fields(0).AsString().trimmed() == ValorChaveAtual.trimmed()) continue;
        return true;
    }
    return false;
}

// Both sides go through GetSQLUpper, so the test ignores case; ExisteValorTextoEmpresa compares
// the text as given and only within the current company.
bool TCicloCadastro::ExisteValorTexto(const QString& coluna, const QString& texto) {
    return existe(vdCustomSQL.GetSQLUpper(ExigeIdentificadorSQL(coluna)) + QStringLiteral(" = ") +
                  vdCustomSQL.GetSQLUpper(TextoSQL(texto)));
}

bool TCicloCadastro::ExisteValorNumero(const QString& coluna, qint64 numero) {
    return existe(ExigeIdentificadorSQL(coluna) + QStringLiteral(" = ") + QString::number(numero));
}

bool TCicloCadastro::ExisteValorTextoEmpresa(const QString& coluna, const QString& texto) {
    return existe(ExigeIdentificadorSQL(coluna) + QStringLiteral(" = ") + TextoSQL(texto) +
                  QStringLiteral(" AND cdEmpresa = ") + LiteralChave(vdAplicacao.GetEmpresa()));
}

bool TCicloCadastro::ExisteValorNumeroEmpresa(const QString& coluna, qint64 numero) {
    return existe(ExigeIdentificadorSQL(coluna) + QStringLiteral(" = ") + QString::number(numero) +
                  QStringLiteral(" AND cdEmpresa = ") + LiteralChave(vdAplicacao.GetEmpresa()));
}

// Opens qyGeral on the current record. With no current key the condition becomes "= NULL", which
// no row meets, so the query opens empty instead of failing.
void TCicloCadastro::LocalizaRegistro() {
    exigeTabela();
    qyGeral.Close();
    qyGeral.SQL().clear();
    qyGeral.SQL() << QStringLiteral("SELECT * FROM ") + ExigeIdentificadorSQL(NomeTabela)
                  << QStringLiteral("WHERE ") + ExigeIdentificadorSQL(CampoChave) + QStringLiteral(" = ") +
                         (ValorChaveAtual.isEmpty() ? QStringLiteral("NULL") : LiteralChave(ValorChaveAtual));
    qyGeral.Open();
}

void TCicloCadastro::ExecutaExclusao() {
    if ((NomeTabela.isEmpty() || CampoChave.isEmpty()) && SetaInfoTabela) SetaInfoTabela();
    {
        TCursorEspera cursor;
        LocalizaRegistro();
        if (!qyGeral.IsEmpty() && !VerificaIntegridadeReferencial(qyGeral)) return;
    }
    // A form's ExcluiDados replaces the default completely, including its exported-record question
    // and its foreign-key message; a hook that needs them must call them itself.
    if (ExcluiDados) ExcluiDados();
    else ExcluiDadosPadrao();
}

void TCicloCadastro::ExcluiDadosPadrao() {
    VerificaLancamentoExportado();
    exigeTabela();
    TvdQuery q(Conexao());
    try {
        vdCustomSQL.SQLDelete(q, NomeTabela, {{CampoChave, LiteralChave(ValorChaveAtual)}});
    } catch (const EvdErroBanco& e) {
        // Recognised by the database's message text: a foreign-key refusal becomes a readable
        // message, and other errors pass on unchanged.
        if (e.Mensagem().contains(QLatin1String("violation of FOREIGN KEY constraint"), Qt::CaseInsensitive))
            throw EvdErro(msg_ViolacaoChaveEstrangeira);
        throw;
    }
}

void TCicloCadastro::VerificaLancamentoExportado() {
    if (!VerificaExportadoIntegradora()) return;
    if (Operacao != QLatin1Char('A') && Operacao != QLatin1Char('E')) return;
    exigeTabela();
    TvdQuery q(Conexao());
    // For emrDesmame the exported flag is read from the related type 'D' movement in
    // emrMovAnimais, not from the table itself.
    if (NomeTabela.compare(QLatin1String("emrDesmame"), Qt::CaseInsensitive) == 0)
        q.SQL() << QStringLiteral("SELECT * FROM emrMovAnimais WHERE cdRelacionado = ") + LiteralChave(ValorChaveAtual) +
                       QStringLiteral(" AND flTipo = 'D'");
    else
        q.SQL() << QStringLiteral("SELECT * FROM ") + ExigeIdentificadorSQL(NomeTabela) + QStringLiteral(" WHERE ") +
                       ExigeIdentificadorSQL(CampoChave) + QStringLiteral(" = ") + LiteralChave(ValorChaveAtual);
    q.Open();
    const TvdField f = q.FindField(QStringLiteral("flExportadoIntegradora"));
    // A table without the flag column passes without a question.
    if (!f.Existe() || f.AsString().trimmed() != QLatin1String("S")) return;
    // Any answer other than 6 aborts. During an exclusion the log row is already written, and
    // protegido's rollback removes it.
    if (MensagemConfirmacao(msgJaExportado()) != 6) throw EAbortSilencioso();
}
