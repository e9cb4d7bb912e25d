/*
 * Builds Portuguese captions for day counts and periods, and reads number ranges out of typed
 * text. Period captions are translated first and then receive their dates through
 * SubstituiParametros. The two range readers share numerosDoTexto: the one that takes a type tries
 * the plain reader and falls back to a lone number only when that fails.
 */
#include "core/util/Periodos.h"

#include "core/text/Mensagem.h"
#include "core/util/Datas.h"
#include "core/text/Traduz.h"

#include <QRegularExpression>

namespace {
// Every run of digits in the text, in order.
QList<int> numerosDoTexto(const QString& texto) {
    QList<int> r;
    static const QRegularExpression digitos(QStringLiteral("[0-9]+"));
    auto it = digitos.globalMatch(texto);
    while (it.hasNext()) r << it.next().captured(0).toInt();
    return r;
}
}  // namespace

QString FormataDias(int dias) {
    if (dias < 365) return dias == 1 ? QStringLiteral("1 dia") : QString::number(dias) + QStringLiteral(" dias");
    // For 731 days, 731 / 365 is 2 and the remainder is 1, giving "2 anos e 1 dia"; 730 leaves no
    // remainder and stays "2 anos".
    const int anos = dias / 365, resto = dias % 365;
    QString r = anos == 1 ? QStringLiteral("1 ano") : QString::number(anos) + QStringLiteral(" anos");
    if (resto == 1) r += QStringLiteral(" e 1 dia");
    else if (resto > 1) r += QStringLiteral(" e ") + QString::number(resto) + QStringLiteral(" dias");
    return r;
}

QString FormataFaixaDias(int de, int ate) {
    // A bound of zero or below counts as open, so (-1, 20) falls through to "até 20 dias".
    if (de > 0 && ate > 0) return QString::number(de) + QStringLiteral(" - ") + QString::number(ate) + QStringLiteral(" dias");
    if (de > 0) return QStringLiteral("a partir de ") + QString::number(de) + QStringLiteral(" dias");
    if (ate > 0) return QStringLiteral("até ") + QString::number(ate) + QStringLiteral(" dias");
    return {};
}

QString RetornaTextoPeriodo(const QString& ultimosDias, const QDate& inicio, const QDate& fim) {
    const QString entre = Traduz(QStringLiteral("Lançamentos entre %p e %p "), QStringLiteral("* FILTRO_DATA"));
    if (!ultimosDias.trimmed().isEmpty()) {
        // Any text that is not blank wins over the two dates; if it is not a number, n is 0 and
        // both ends are today.
        const int n = ultimosDias.trimmed().toInt();
        const QDate hoje = QDate::currentDate();
        const QString ultimos =
            Traduz(QStringLiteral("Últimos %p dias"), QStringLiteral("* FILTRO_ULTIMOS_DIAS"));
        return SubstituiParametros(entre, {DataParaTexto(hoje.addDays(-n)), DataParaTexto(hoje)}) + QStringLiteral(" (") +
               SubstituiParametros(ultimos, {ultimosDias.trimmed()}).toLower() + QStringLiteral(")");
    }
    if (inicio.isValid() && fim.isValid()) return SubstituiParametros(entre, {DataParaTexto(inicio), DataParaTexto(fim)});
    if (inicio.isValid())
        return SubstituiParametros(
            Traduz(QStringLiteral("Lançamentos a partir de %p"), QStringLiteral("* FILTRO_DATA_A_PARTIR_DE")),
            {DataParaTexto(inicio)});
    if (fim.isValid())
        return SubstituiParametros(Traduz(QStringLiteral("Lançamentos até %p"), QStringLiteral("* FILTRO_DATA_ATE")),
                                   {DataParaTexto(fim)});
    return {};
}

bool ExtraiFaixaNumeros(const QString& texto, int& primeiro, int& segundo) {
    // Both outputs are reset before the first return, so a caller that gets false sees -1 in each.
    primeiro = segundo = -1;
    const QString t = texto.trimmed();
    if (t.isEmpty() || t == Traduz(QStringLiteral("Todas"), QStringLiteral("Todas"))) return false;
    const QList<int> numeros = numerosDoTexto(t);
    // Further numbers are ignored and the order is kept as typed: "20 a 10" gives 20 and 10.
    if (numeros.size() < 2) return false;
    primeiro = numeros[0];
    segundo = numeros[1];
    return true;
}

bool ExtraiFaixaNumerosTipo(const QString& tipo, const QString& texto, int& primeiro, int& segundo) {
    if (ExtraiFaixaNumeros(texto, primeiro, segundo)) return true;
    const QString t = texto.trimmed();
    if (t.isEmpty() || t == Traduz(QStringLiteral("Todas"), QStringLiteral("Todas"))) return false;
    const QList<int> numeros = numerosDoTexto(t);
    // The plain reader has already failed here, so this turns away text without digits. A lone
    // "30" becomes 0..30 for type "1" and 30..1000 for type "6".
    if (numeros.size() != 1) return false;
    if (tipo == QLatin1String("1")) {
        primeiro = 0;
        segundo = numeros[0];
        return true;
    }
    if (tipo == QLatin1String("6")) {
        primeiro = numeros[0];
        segundo = 1000;
        return true;
    }
    return false;
}
