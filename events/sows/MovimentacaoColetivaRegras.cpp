/*
 * Turns an open query into in-memory rows and applies typed balances or differences to them.
 * Loading sets the opening total, and typing then moves the current total by the change in one
 * row, so the sum is not recomputed. The typing mode decides which of the two entry paths a value
 * takes, and both keep the new balance equal to the old balance plus the difference. Rows are
 * addressed by index, which the caller must keep within the list.
 */
#include "events/sows/MovimentacaoColetivaRegras.h"

#include "core/db/vdQuery.h"
#include "core/text/MensagensMr.h"
#include "core/text/Traduz.h"

namespace {
int inteiro(const TvdField& f) { return f.IsNull() ? 0 : int(f.AsInteger()); }
}  // namespace

void TGradeMovimentacaoColetiva::Carrega(TvdQuery& q, const QDate& hoje) {
    m_linhas.clear();
    m_editado = false;
    m_saldoAnterior = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        TLinhaColetiva l;
        l.cdMatriz = q.FieldByName(QStringLiteral("cdMatriz")).AsString().trimmed();
        l.cdParto = q.FieldByName(QStringLiteral("cdParto")).AsString().trimmed();
        l.Matriz = q.FieldByName(QStringLiteral("MatrizMae")).AsString().trimmed();
        // A null date becomes an invalid QDate, and the days in lactation then stay at 0 instead
        // of being counted from nothing.
        const TvdField parto = q.FieldByName(QStringLiteral("dtUltimaOperacao"));
        l.DataParto = parto.IsNull() ? QDate() : parto.AsDate();
        const TvdField media = q.FieldByName(QStringLiteral("dtMediaNascimento"));
        l.dtMediaNascimento = media.IsNull() ? QDate() : media.AsDate();
        l.DiasEmLactacao = l.DataParto.isValid() ? int(l.DataParto.daysTo(hoje)) : 0;
        l.Vivos = inteiro(q.FieldByName(QStringLiteral("Vivos")));
        l.Mortos = inteiro(q.FieldByName(QStringLiteral("Mortos")));
        l.JasDesmamados = inteiro(q.FieldByName(QStringLiteral("JahDesmamados")));
        // Both balances start equal, so the difference is 0 and the two totals agree until
        // something is typed.
        l.Saldo = l.SaldoNovo = inteiro(q.FieldByName(QStringLiteral("Saldo")));
        l.MaeDeLeite = q.FieldByName(QStringLiteral("flMaeDeLeite")).AsString().trimmed() == QLatin1String("S");
        if (l.MaeDeLeite) l.DesmameNulo = Traduz(QStringLiteral("Mãe de leite"));
        m_saldoAnterior += l.Saldo;
        m_linhas << l;
    }
    m_saldoAtual = m_saldoAnterior;
}

QString TGradeMovimentacaoColetiva::CampoDigitado() const {
    return m_digitacao == TDigitacao::Diferenca ? QStringLiteral("Diferenca") : QStringLiteral("SaldoNovo");
}

bool TGradeMovimentacaoColetiva::AceitaTecla(QChar c) const {
    if (c.isDigit() || c == QChar(8)) return true;
    return m_digitacao == TDigitacao::Diferenca && (c == QLatin1Char('+') || c == QLatin1Char('-'));
}

void TGradeMovimentacaoColetiva::atualizaNota(TLinhaColetiva& l) const {
    l.DesmameNulo = l.SaldoNovo == 0 ? Traduz(QStringLiteral("Desm. Nulo")) : QString();
}

TRecusaColetiva TGradeMovimentacaoColetiva::DigitaSaldoNovo(int i, int valor) {
    TLinhaColetiva& l = m_linhas[i];
    m_editado = true;
    if (valor > MaximoLeitoes) return {msg_eMaxMovLeitao, {QString::number(MaximoLeitoes), QString::number(l.Saldo)}};
    if (valor < 0) return {msg_eSaldoMatrizLeitoes, {l.Matriz, QString::number(l.Saldo)}};
    // The row's earlier difference is already in the total, so only the change is added. With a
    // balance of 10, typing 12 adds 2; typing 9 afterwards gives a difference of -1 and adds -1 -
    // 2 = -3, leaving the total 1 below the start.
    const int antiga = l.Diferenca;
    l.SaldoNovo = valor;
    l.Diferenca = valor - l.Saldo;
    m_saldoAtual += l.Diferenca - antiga;
    atualizaNota(l);
    return {};
}

TRecusaColetiva TGradeMovimentacaoColetiva::DigitaDiferenca(int i, int valor) {
    TLinhaColetiva& l = m_linhas[i];
    m_editado = true;
    // The bounds apply to the resulting balance, not to the typed number: with 10 piglets, +18
    // reaches 28 and passes, +19 is refused, and -10 passes with a balance of 0.
    if (l.Saldo + valor > MaximoLeitoes) return {msg_eMaxMovLeitao, {QString::number(MaximoLeitoes), QString::number(l.Saldo)}};
    if (l.Saldo + valor < 0) return {msg_eSaldoMatrizLeitoes, {l.Matriz, QString::number(l.Saldo)}};
    const int antigo = l.SaldoNovo;
    l.Diferenca = valor;
    l.SaldoNovo = l.Saldo + valor;
    m_saldoAtual += l.SaldoNovo - antigo;
    atualizaNota(l);
    return {};
}

TRecusaColetiva TGradeMovimentacaoColetiva::Digita(int linha, int valor) {
    return m_digitacao == TDigitacao::Diferenca ? DigitaDiferenca(linha, valor) : DigitaSaldoNovo(linha, valor);
}

// Loaded codes are already trimmed, so trimming the argument is enough for the comparison to
// match.
int TGradeMovimentacaoColetiva::LinhaDaMatriz(const QString& cdMatriz) const {
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas.at(i).cdMatriz == cdMatriz.trimmed()) return i;
    return -1;
}
