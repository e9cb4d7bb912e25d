/*
 * Loads and saves one company's report and chart settings: colour scheme, draft flag, chart
 * rectangle and series colours. Loading turns a database row into a TConfigRelGraf and resolves
 * its palette index into the six series colours that drawing code can use directly. Saving has two
 * routes: the report route creates the row when needed, while the chart route only updates an
 * existing one. Colours and schemes pass through small text converters, so what is saved can be
 * read back.
 */
#include "reportengine/base/ConfigRelGraf.h"

#include "reportengine/base/ConsultaParametros.h"
#include "core/db/vdConnection.h"

#include <QSqlRecord>

namespace {

// One row per palette index 0 to 6, six series colours each, as numbers in the form CorTColor
// takes.
const quint32 kPaletas[7][6] = {
    {0xBD814F, 0x4D50C0, 0x59BB9B, 0xA26480, 0xC6AC4B, 0x4696F7},
    {0x92B5A5, 0x47A4F3, 0x29BCE7, 0xA792D0, 0xC0859C, 0xC29E80},
    {0xA79138, 0x0AB8FE, 0x2E2DC3, 0x33AA84, 0x054396, 0x8D5A47},
    {0x00ADF0, 0xCCB560, 0x7D6CE6, 0x6DB76B, 0x5186E8, 0x4748C6},
    {0x3BD17F, 0x7A15EA, 0x0AB8FE, 0xDCAD00, 0xC88A73, 0x9FB31A},
    {0x0000FF, 0x008000, 0x00FFFF, 0xFF0000, 0xFF00FF, 0x808000},
    {0x808080, 0xD4D4D4, 0x2C2C2C, 0xAAAAAA, 0x565656, 0xE6E6E6},
};

}  // namespace


// Gives an empty list for an index outside 0 to 6, including 7, the custom palette, whose colours
// live in the configuration.
QList<QColor> PaletaCores(int indice) {
    QList<QColor> r;
    if (indice < 0 || indice > 6) return r;
    for (quint32 v : kPaletas[indice]) r << CorTColor(v);
    return r;
}

// The order must match the palette indexes: the first seven names follow the rows of kPaletas and
// the eighth is index 7.
QStringList NomesPaletas() {
    return {QStringLiteral("Escritório"), QStringLiteral("Papel"),  QStringLiteral("Solstício"),       QStringLiteral("Môdulo"),
            QStringLiteral("Metrô"),      QStringLiteral("Básica"), QStringLiteral("Escala de cinza"), QStringLiteral("Personalizado")};
}

// An index outside 0 to 7 leaves coresSerie as it was, so callers set a default first.
void EscolhePaleta(TConfigRelGraf& c) {
    if (c.paletaCor >= 0 && c.paletaCor <= 6) c.coresSerie = PaletaCores(c.paletaCor);
    else if (c.paletaCor == 7) c.coresSerie = c.coresPersonalizadas;
}

QChar LetraEsquemaCor(TEsquemaCor e) {
    switch (e) {
    case TEsquemaCor::ecPretoBranco: return QLatin1Char('P');
    case TEsquemaCor::ecPBnaImpressao: return QLatin1Char('I');
    default: return QLatin1Char('C');
    }
}

// The reverse of LetraEsquemaCor; an empty or unknown letter reads as colour.
TEsquemaCor EsquemaCorDaLetra(const QString& l) {
    if (l == QLatin1String("P")) return TEsquemaCor::ecPretoBranco;
    if (l == QLatin1String("I")) return TEsquemaCor::ecPBnaImpressao;
    return TEsquemaCor::ecColorido;
}

TEsquemaCor EsquemaDaPaleta(int indice) { return indice == 6 ? TEsquemaCor::ecPretoBranco : TEsquemaCor::ecColorido; }

// Pads to eight hexadecimal digits: the number 0xBD814F is written as "$00BD814F".
QString TextoCorSerie(const QColor& c) { return QStringLiteral("$%1").arg(TColorDaCor(c), 8, 16, QLatin1Char('0')).toUpper(); }

// Accepts hexadecimal after "$" or plain decimal, so "$000000FF" and "255" give the same colour.
// Empty, malformed or negative text gives an invalid QColor, which the loader tests for.
QColor CorSerieDoTexto(const QString& texto) {
    const QString t = texto.trimmed();
    bool ok = false;
    const qint64 v = t.startsWith('$') ? t.mid(1).toLongLong(&ok, 16) : t.toLongLong(&ok);
    if (!ok || v < 0) return QColor();
    return CorTColor(quint32(v));
}

TConfigRelGraf CarregaConfigRelGraf(TvdConnection& conexao, int empresa) {
    TConfigRelGraf c;
    const QString sql = QStringLiteral(
        "SELECT flEsquemaCor, flImprimeRascunho, cdPaletaCor, CorSerie1, CorSerie2, CorSerie3, CorSerie4, CorSerie5, "
        "CorSerie6, GraficoLeft, GraficoTop, GraficoWidth, GraficoHeight FROM evdConfigRelGraf "
        "WHERE (cdEmpresa = :EMPRESA) ORDER BY cdEmpresa");
    QSqlQuery q = ExecutaComParametros(conexao, sql, {{"EMPRESA", empresa}});
    bool achou = q.next();
    // A company without a row of its own takes the settings stored under company 0; if that is
    // missing too, the structure's defaults stay.
    if (!achou && empresa != 0) {
        q = ExecutaComParametros(conexao, sql, {{"EMPRESA", 0}});
        achou = q.next();
    }
    // Set before the row is read, so the custom palette has six usable colours even when the row
    // is absent or its colours are rejected.
    c.coresPersonalizadas = PaletaCores(0);
    if (achou) {
        c.esquemaCor = EsquemaCorDaLetra(q.value(0).toString().trimmed());
        c.imprimeRascunho = q.value(1).toString().trimmed() == QLatin1String("S");
        c.paletaCor = q.value(2).isNull() ? 0 : q.value(2).toInt();
        QList<QColor> cores;
        for (int i = 0; i < 6; ++i) cores << CorSerieDoTexto(q.value(3 + i).toString());
        // One missing or negative colour gives up the farm's own colours altogether.
        if (std::all_of(cores.begin(), cores.end(), [](const QColor& x) { return x.isValid(); })) c.coresPersonalizadas = cores;
        c.graficoLeft = q.value(9).toInt();
        c.graficoTop = q.value(10).toInt();
        c.graficoWidth = q.value(11).toInt();
        c.graficoHeight = q.value(12).toInt();
    }
    // Covers a stored palette index that EscolhePaleta ignores: with 9, for example, the series
    // keep palette 0.
    c.coresSerie = PaletaCores(0);
    EscolhePaleta(c);
    return c;
}

// Looks only at the company itself, without falling back to company 0, so saving never overwrites
// the shared row on another company's behalf. An invalid QVariant means there is no row.
static QVariant codigoConfig(TvdConnection& conexao, int empresa) {
    QSqlQuery q = ExecutaComParametros(conexao, QStringLiteral("SELECT cdConfigRelGraf FROM evdConfigRelGraf WHERE cdEmpresa = :EMPRESA"),
                                       {{"EMPRESA", empresa}});
    return q.next() ? q.value(0) : QVariant();
}

void GravaConfigRelatorio(TvdConnection& conexao, int empresa, const TConfigRelGraf& c) {
    const QString esquema(LetraEsquemaCor(c.esquemaCor));
    const QString rascunho = c.imprimeRascunho ? QStringLiteral("S") : QStringLiteral("N");
    // A list shorter than i + 1 is filled from palette 0. That default is computed on every call,
    // so i must stay within 0 to 5.
    auto cor = [&](int i) { return TextoCorSerie(c.coresSerie.value(i, PaletaCores(0).at(i))); };
    const QVariant codigo = codigoConfig(conexao, empresa);
    TParametros p{{"EMPRESA", empresa},          {"ESQUEMA", esquema},         {"RASCUNHO", rascunho},
                  {"GLEFT", c.graficoLeft},      {"GTOP", c.graficoTop},       {"GWIDTH", c.graficoWidth},
                  {"GHEIGHT", c.graficoHeight}};
    if (codigo.isValid()) {
        QString sql = QStringLiteral("UPDATE evdConfigRelGraf SET cdEmpresa = :EMPRESA, flEsquemaCor = :ESQUEMA, "
                                     "flImprimeRascunho = :RASCUNHO, GraficoLeft = :GLEFT, GraficoTop = :GTOP, "
                                     "GraficoWidth = :GWIDTH, GraficoHeight = :GHEIGHT");
        // In the black-and-white schemes the stored series colours are left alone, so they are
        // still there when colour is chosen again.
        if (c.esquemaCor == TEsquemaCor::ecColorido) {
            sql += QStringLiteral(", CorSerie1 = :COR1, CorSerie2 = :COR2, CorSerie3 = :COR3");
            p << qMakePair(QStringLiteral("COR1"), QVariant(cor(0))) << qMakePair(QStringLiteral("COR2"), QVariant(cor(1)))
              << qMakePair(QStringLiteral("COR3"), QVariant(cor(2)));
        }
        sql += QStringLiteral(" WHERE cdConfigRelGraf = :CODIGO");
        p << qMakePair(QStringLiteral("CODIGO"), codigo);
        ExecutaComParametros(conexao, sql, p);
        return;
    }
    // The new key comes from the generator before the insert; generators work outside
    // transactions, so a rolled-back insert leaves a gap in the numbers.
    QSqlQuery g = conexao.Executa(QStringLiteral("SELECT GEN_ID(SEQ_EVDCONFIGRELGRAF, 1) FROM RDB$DATABASE"));
    g.next();
    p << qMakePair(QStringLiteral("CODIGO"), g.value(0)) << qMakePair(QStringLiteral("COR1"), QVariant(cor(0)))
      << qMakePair(QStringLiteral("COR2"), QVariant(cor(1))) << qMakePair(QStringLiteral("COR3"), QVariant(cor(2)));
    ExecutaComParametros(conexao,
                         QStringLiteral("INSERT INTO evdConfigRelGraf (cdConfigRelGraf, cdEmpresa, flEsquemaCor, flImprimeRascunho, "
                                        "GraficoLeft, GraficoTop, GraficoWidth, GraficoHeight, CorSerie1, CorSerie2, CorSerie3) "
                                        "VALUES (:CODIGO, :EMPRESA, :ESQUEMA, :RASCUNHO, :GLEFT, :GTOP, :GWIDTH, :GHEIGHT, "
                                        ":COR1, :COR2, :COR3)"),
                         p);
}

// Returns false and writes nothing when the company has no row yet. Unlike GravaConfigRelatorio,
// it stores all six colours and the palette index under any scheme, and leaves the chart rectangle
// untouched.
bool GravaConfigGrafico(TvdConnection& conexao, int empresa, const TConfigRelGraf& c) {
    const QVariant codigo = codigoConfig(conexao, empresa);
    if (!codigo.isValid()) return false;
    TParametros p{{"EMPRESA", empresa},
                  {"ESQUEMA", QString(LetraEsquemaCor(c.esquemaCor))},
                  {"RASCUNHO", c.imprimeRascunho ? QStringLiteral("S") : QStringLiteral("N")},
                  {"PALETA", c.paletaCor},
                  {"CODIGO", codigo}};
    for (int i = 0; i < 6; ++i) p << qMakePair(QStringLiteral("COR%1").arg(i + 1), QVariant(TextoCorSerie(c.coresSerie.value(i))));
    ExecutaComParametros(conexao,
                         QStringLiteral("UPDATE evdConfigRelGraf SET cdEmpresa = :EMPRESA, flEsquemaCor = :ESQUEMA, "
                                        "flImprimeRascunho = :RASCUNHO, CorSerie1 = :COR1, CorSerie2 = :COR2, CorSerie3 = :COR3, "
                                        "CorSerie4 = :COR4, CorSerie5 = :COR5, CorSerie6 = :COR6, cdPaletaCor = :PALETA "
                                        "WHERE cdConfigRelGraf = :CODIGO"),
                         p);
    return true;
}
