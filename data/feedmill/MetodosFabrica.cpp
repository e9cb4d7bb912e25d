/*
 * Derives the number masks, names, amounts and colours that the feed-mill screens show, reading
 * the shared ConfiguracaoFabrica on each call. MontaMascara builds every mask here; the quantity
 * and value functions pass it their configured decimals, and MascaraCampoRelatorio chooses among
 * them by field name. The row colour rules write `cor` only when their condition holds, so a
 * caller can run one after the other and the last match wins.
 */
#include "data/feedmill/MetodosFabrica.h"

#include "core/db/vdQuery.h"
#include "core/util/Cores.h"
#include "core/util/Excecoes.h"
#include "core/util/Numeros.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/feedmill/fabSQLComum.h"

#include <cmath>

QString MontaMascara(int decimais) {
    const int n = std::max(0, decimais);
    const QString m = QStringLiteral("#,") + QString(n, QLatin1Char('#')) + QStringLiteral("0.") + QString(n, QLatin1Char('0'));
    return m + QStringLiteral(";(") + m + QLatin1Char(')');
}

QString MascaraQuantidadeFabrica() { return MontaMascara(ConfiguracaoFabrica.CasasQuantidade()); }

QString MascaraValorFabrica() { return MontaMascara(ConfiguracaoFabrica.CasasValor()); }

QString RetornaNomeTipoProduto(int tipo) {
    switch (tipo) {
        case 0: return QStringLiteral("Ingrediente");
        case 1: return QStringLiteral("Nucleo");
        case 2: return QStringLiteral("Racao");
        default: return {};
    }
}

void RetornaDescricaoMetodoCusto(int metodo, const QString& /*meses*/, QString& texto) {
    if (metodo == 0) texto = QStringLiteral("(Média ponderada)");
    else if (metodo == 1) texto = QStringLiteral("(Última compra)");
}

void CalculaValorUnitarioTotal(double& total, double& unitario, double quantidade) {
    // Only one of the two amounts is written; the other is the input. With quantity 40, mode "U"
    // turns unit 1.25 into total 50, and any other mode turns total 50 into unit 1.25.
    if (ConfiguracaoFabrica.MostraValor.trimmed().toUpper() == QLatin1String("U")) total = fabSQL::arredonda(unitario * quantidade, 5);
    else unitario = quantidade != 0 ? fabSQL::arredonda(total / quantidade, 5) : 0;
}

bool ValidaTextoNumerico(const QString& texto) {
    static const QString permitidos = QStringLiteral("()+,-.");
    for (const QChar c : texto)
        if (!c.isDigit() && !permitidos.contains(c)) return false;
    // The character test ignores the order of the signs, so the conversion below has the last
    // word; an empty text is answered before it gets there.
    if (texto.isEmpty()) return true;
    try {
        ConverteFloat(texto);
        return true;
    } catch (const EvdErro&) {
        return false;
    }
}

namespace {
bool umDe(const QString& nome, std::initializer_list<const char*> nomes) {
    for (const char* n : nomes)
        if (nome == QLatin1String(n)) return true;
    return false;
}
}  // namespace

QString MascaraCampoRelatorio(const QString& campo) {
    const QString nome = campo.trimmed().toUpper();
    // Prefixes match any longer name, the listed names only in full: " vlFrete " gets the value
    // mask, while "CUSTOMEDIO" gets none.
    if (nome.startsWith(QLatin1String("QT")) || umDe(nome, {"QUANTIDADE", "DIFERENCA", "CONTAGEM"})) return MascaraQuantidadeFabrica();
    if (nome.startsWith(QLatin1String("VL")) || umDe(nome, {"VALORTOTAL", "CUSTO", "CUSTOTOTAL"})) return MascaraValorFabrica();
    if (nome.startsWith(QLatin1String("PERC"))) return MontaMascara(2);
    return {};
}

QColor CorCampoRelatorio(const QString& campo, const QVariant& valor, const QColor& corNegativo) {
    if (campo.trimmed().toUpper().startsWith(QLatin1String("PERC"))) return Qt::black;
    bool ok = false;
    const double v = valor.isNull() || !valor.isValid() || valor.toString().trimmed().isEmpty() ? 0 : valor.toDouble(&ok);
    // `ok` stays false for an empty value and for text that is not a number; both leave 0 here and
    // end in black.
    if (!ok && v == 0) return Qt::black;
    // With the default rounding mode -0.5 becomes -0 and stays black, while -0.6 becomes -1 and
    // takes the negative colour.
    return std::nearbyint(v) >= 0 ? QColor(Qt::black) : corNegativo;
}

QColor CorEstoqueMinimo() { return CorTColor(0x005465F2); }

void CorLinhaInativa(const TvdQuery& dados, int linha, QColor& cor) {
    const int c = dados.IndiceCampo(QStringLiteral("flSituacao"));
    // A missing column or a row outside the result leaves the caller's colour alone, and Valor is
    // not reached.
    if (c < 0 || linha < 0 || linha >= dados.RecordCount()) return;
    if (dados.Valor(linha, c).toString().trimmed() == QLatin1String("I")) cor = Qt::gray;
}

void CorLinhaEstoqueMinimo(const TvdQuery& dados, int linha, QColor& cor) {
    const int minimo = dados.IndiceCampo(QStringLiteral("qtEstoqueMinimo")), total = dados.IndiceCampo(QStringLiteral("total"));
    if (minimo < 0 || total < 0 || linha < 0 || linha >= dados.RecordCount()) return;
    // The comparison is strict: stock equal to the minimum keeps its colour.
    if (dados.Valor(linha, total).toDouble() < dados.Valor(linha, minimo).toDouble()) cor = CorEstoqueMinimo();
}

void AguardaTempoAleatorio() {}
