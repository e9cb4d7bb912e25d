#pragma once
// The insert/alter/exclude life cycle of the entry forms, kept apart from any window so it
// runs in tests: the closed-period rule, the next key drawn inside the saving transaction,
// one transaction per save with its change-log row, the duplicate tests and the guarded
// delete. The form supplies its steps (validation, writing, clearing) as hooks.
#include "core/db/EscopoTransacao.h"
#include "core/db/vdQuery.h"

#include <QDate>
#include <functional>
#include <memory>

class TvdConnection;

// Entry-block settings of the closed-period rule (from emrConfig, loaded after login).
struct TBloqueioLancamentos {
    bool ativo = false;
    int tipo = 0;  // 0 none, 1 earlier months closed from day N, 2 older than N days, 3 no alteration/exclusion
    int dias = 0;  // N
    QDate referencia;
};
// The program-wide settings read by every entry form.
TBloqueioLancamentos& BloqueioLancamentos();
// The settings for a user: tpUsuarioBloqueio 1 applies to non-administrators, 2 to user codes above 0.
TBloqueioLancamentos LeBloqueioLancamentos(TvdConnection& conexao, const QString& flStatusUsuario,
                                           const QString& cdUsuario, const QDate& hoje);
// Empty when the date may be written in that mode; else the refusal text (its %p is N).
// An invalid date is a form without a date: always allowed.
QString VerificaPeriodoFechado(const QDate& data, QChar operacao, const TBloqueioLancamentos& b);

// The customer switch that asks before altering or excluding a record already exported.
bool& VerificaExportadoIntegradora();

// A key value as an SQL literal: digits stay a number, anything else is quoted.
QString LiteralChave(const QString& valor);

// How a save runs (TCicloCadastro::ExecutaOperacao).
struct TOpcoesOperacao {
    // The form already holds the transaction (begun by IniciaTransacao): no new one, and a
    // new one after a rollback, so that a later Confirmar never writes outside one.
    bool transacaoDaForma = false;
    // An alteration logs the record as it was, before the writing changes it.
    bool logAntesDaAlteracao = false;
};

class TCicloCadastro {
public:
    explicit TCicloCadastro(TvdConnection* conexao = nullptr);
    virtual ~TCicloCadastro() = default;

    void SetConexao(TvdConnection* c) { qyGeral.SetConnection(c); }
    TvdConnection* Conexao() const { return qyGeral.Connection(); }

    TvdQuery qyGeral;  // every generic statement of the form runs here
    QChar Operacao = QLatin1Char('I');
    QString NomeTabela;
    QString CampoChave;
    QString Codigo;           // key just inserted (mode I)
    QString ValorChaveAtual;  // key of the caller's current record (modes A, E); empty when null
    QString NomeForm;
    bool GravaLogAtivo = true;
    QDate DataOperacao;  // invalid: no date on the form
    QString InfoLog;
    int QtdeInclusoes = 0;
    bool Confirmou = false;

    // Steps supplied by the form; the empty ones are skipped.
    std::function<void()> ValidaCamposObrigatorios;
    std::function<void()> GravaDados;
    std::function<void()> LimpaCampos;
    std::function<void()> FocaPrimeiroControle;
    std::function<void()> SetaInfoTabela;
    std::function<QDate()> PegaDataOperacao;
    std::function<bool()> ValidaPeriodoNaAlteracao;
    std::function<void()> ExcluiDados;      // default: ExcluiDadosPadrao
    std::function<QString()> ProximoCodigo; // default: ProximoCodigoPadrao

    // Confirm: period rule, then the save of the mode in its own transaction (or the form's).
    void ExecutaOperacao(TOpcoesOperacao opcoes = {});
    // Raises the silent abort after showing the refusal.
    void ValidaPeriodoLancamento();
    // The next key: one above the highest (the SEQ_ generator on Firebird); run it inside
    // the saving transaction.
    QString ProximoCodigoPadrao();

    bool ExisteValorTexto(const QString& coluna, const QString& texto);
    bool ExisteValorNumero(const QString& coluna, qint64 numero);
    bool ExisteValorTextoEmpresa(const QString& coluna, const QString& texto);
    bool ExisteValorNumeroEmpresa(const QString& coluna, qint64 numero);

    // Begins the cycle's transaction, or joins the caller's (which the cycle never ends).
    void IniciaTransacao();
    void ConfirmaTransacao();
    void CancelaTransacao();
    // True while the cycle holds a transaction it began itself.
    bool TransacaoPropria() const { return m_transacao && m_transacao->Aberta(); }
    void GravaLog();
    void LocalizaRegistro();
    // Referential check of qyGeral's lines, then the delete.
    void ExecutaExclusao();
    void ExcluiDadosPadrao();
    void VerificaLancamentoExportado();

private:
    std::unique_ptr<TEscopoTransacao> m_transacao;
    void exigeTabela() const;
    bool existe(const QString& condicao);
    void protegido(const std::function<void()>& passos, bool iniciaTransacao = true);
};
