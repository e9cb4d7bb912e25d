#pragma once
// The financial movement engine: keeps the financial entries (evdMovFinanceira) of a
// document in step with it. A document is a purchase or sale note (kind "N") or one
// entry typed in the finance screens (any other kind, "L"). On each save or deletion
// the document's form calls the engine once: a cash document ("V") gets one settled
// entry, one paid in instalments ("P") goes through the instalment plan dialog, and any
// other payment kind leaves the document as a pending item with no entry.
//
// The engine opens no window: the plan dialog is installed by the window library
// (DefineDialogoParcelas); tests install a double. A cancelled plan raises
// EAbortSilencioso, so the caller's save is rolled back.
#include <QChar>
#include <QDate>
#include <QString>
#include <functional>

class TvdConnection;

// What the plan dialog receives from the engine about the document.
struct TPresetsParcelas {
    QChar tipoMovimento = QLatin1Char('E');  // 'E' receipt (value above 0), 'S' payment
    QChar operacao = QLatin1Char('I');       // 'I', 'A', 'E'
    QString conta = QStringLiteral("NULL");  // account code or "NULL"
    QString entidade = QStringLiteral("NULL");
    double valorTotal = 0;  // signed
    QString nota;           // note code; empty when the document is not a note
    QDate dataDocumento;
    bool suino = false;  // the swine variant: lot on every entry, plan row only for notes
    QString lote;        // swine variant: lot code, empty for none
    QString obs;         // swine variant: the document's observation
};

// Shows the plan dialog for the document inside the caller's transaction. True when the
// user confirmed (the dialog has written the entries and the plan), false when cancelled.
using TDialogoParcelas = std::function<bool(TvdConnection& conexao, const TPresetsParcelas& presets)>;
void DefineDialogoParcelas(TDialogoParcelas dialogo);
const TDialogoParcelas& DialogoParcelas();

class TvdFinanceiro {
public:
    virtual ~TvdFinanceiro() = default;

    // tipoDocumento "N": the document is the note `documento`; otherwise `documento` is the
    // entry's origin code. Codes are raw text, empty for none; the mode is the first
    // character of `operacao`. True when an instalment plan was confirmed in this call.
    virtual bool Executa(TvdConnection& conexao, const QString& tipoDocumento, const QString& documento,
                         const QString& conta, const QString& entidade, const QString& operacao,
                         const QString& tipoPagamento, const QString& obs, double valor, const QDate& data);

    // The key of the row the last call wrote in cash ("V"); 0 when it wrote none.
    qint64 UltimoMovimento() const { return m_ultimoMovimento; }

    // The steps, on the values of the running call.
    virtual void ExcluiMovimentos();
    virtual void PreparaValores();
    virtual qint64 GravaMovimento();  // returns the new cdMovFinanceira
    virtual void GeraParcelas();
    virtual void ProcessaOperacao();

protected:
    // Presets of the plan dialog for the running call.
    virtual TPresetsParcelas PresetsParcelas() const;
    void guarda(TvdConnection& conexao, const QString& tipoDocumento, const QString& documento, const QString& conta,
                const QString& entidade, const QString& operacao, const QString& tipoPagamento, const QString& obs,
                double valor, const QDate& data);
    TvdConnection& conexao() const;
    // Runs the stored call; the connection is forgotten on the way out, also on an error.
    bool processa();

    double m_valor = 0;
    QString m_nota, m_origem, m_entidade, m_conta, m_obs, m_tipoPagamento;
    QDate m_data;
    QChar m_operacao = QLatin1Char('I');
    bool m_resultado = false;
    qint64 m_ultimoMovimento = 0;
    // Literals prepared for the statements.
    QString m_litConta, m_litEntidade, m_litValor, m_litData, m_litSituacao, m_litObs, m_litNota, m_litOrigem;

private:
    TvdConnection* m_conexao = nullptr;
};

// The swine variant: every entry also carries its lot (cdLote).
class TmrFinanceiro : public TvdFinanceiro {
public:
    // Without a lot.
    bool Executa(TvdConnection& conexao, const QString& tipoDocumento, const QString& documento, const QString& conta,
                 const QString& entidade, const QString& operacao, const QString& tipoPagamento, const QString& obs,
                 double valor, const QDate& data) override;
    bool ExecutaComLote(TvdConnection& conexao, const QString& tipoDocumento, const QString& documento,
                        const QString& conta, const QString& entidade, const QString& operacao,
                        const QString& tipoPagamento, const QString& obs, const QString& lote, double valor,
                        const QDate& data);
    void PreparaValores() override;
    qint64 GravaMovimento() override;

protected:
    TPresetsParcelas PresetsParcelas() const override;

    QString m_lote, m_litLote;
};

extern TvdFinanceiro vdFinanceiro;
extern TmrFinanceiro mrFinanceiro;
