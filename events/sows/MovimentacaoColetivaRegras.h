#pragma once
// The collective piglet movement's list of lactating sows and its typing rules, without a
// window: each sow's balance before the entry, the new balance or the difference typed (one
// of them, by the typing mode), the bounds 0..28, the totals and the note of each row.
#include <QChar>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TvdQuery;

struct TLinhaColetiva {
    QString cdMatriz, cdParto, Matriz;  // Matriz: identification, " (*)" for a nurse litter
    QDate DataParto, dtMediaNascimento;
    double PesoMedioNascimento = 0;
    int DiasEmLactacao = 0, Vivos = 0, Mortos = 0, JasDesmamados = 0;
    int Saldo = 0, SaldoNovo = 0, Diferenca = 0;
    QString DesmameNulo;  // "Mãe de leite" or "Desm. Nulo"
    bool MaeDeLeite = false;
};

// A refused value: the message with its values; empty when accepted.
struct TRecusaColetiva {
    QString mensagem;
    QStringList valores;
    bool Recusada() const { return !mensagem.isEmpty(); }
};

class TGradeMovimentacaoColetiva {
public:
    enum class TDigitacao { SaldoNovo = 0, Diferenca = 1 };
    static constexpr int MaximoLeitoes = 28;

    // The rows of AbreMovimentacaoColetiva's open query; typed values are dropped.
    void Carrega(TvdQuery& query, const QDate& hoje);
    const QList<TLinhaColetiva>& Linhas() const { return m_linhas; }
    const TLinhaColetiva& Linha(int i) const { return m_linhas.at(i); }
    int Quantidade() const { return int(m_linhas.size()); }

    TDigitacao Digitacao() const { return m_digitacao; }
    void SetDigitacao(TDigitacao d) { m_digitacao = d; }
    // The name of the typed column: "SaldoNovo" or "Diferenca".
    QString CampoDigitado() const;
    // Digits and backspace; "+" and "-" only while the difference is typed.
    bool AceitaTecla(QChar c) const;

    // A value typed in the row's typed column; refused values change nothing.
    TRecusaColetiva DigitaSaldoNovo(int linha, int valor);
    TRecusaColetiva DigitaDiferenca(int linha, int valor);
    TRecusaColetiva Digita(int linha, int valor);

    int SaldoAnterior() const { return m_saldoAnterior; }
    int SaldoAtual() const { return m_saldoAtual; }
    int DiferencaTotal() const { return m_saldoAtual - m_saldoAnterior; }
    // True once a value was accepted since the last load.
    bool Editado() const { return m_editado; }
    // The row of the sow, -1 when she is not listed.
    int LinhaDaMatriz(const QString& cdMatriz) const;

private:
    void atualizaNota(TLinhaColetiva& l) const;
    QList<TLinhaColetiva> m_linhas;
    TDigitacao m_digitacao = TDigitacao::SaldoNovo;
    int m_saldoAnterior = 0, m_saldoAtual = 0;
    bool m_editado = false;
};
