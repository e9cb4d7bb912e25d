/*
 * Keeps the report fonts and colours and the form margins, and moves them between shared objects,
 * the evdPersonalizaRel table and the layout settings. Fonts and colours are stored as text, so
 * each writer must produce what its reader accepts. Reading is all or nothing: one unusable field
 * brings back the built-in values. LeEstiloRelatorio and GravaEstiloRelatorio touch neither the
 * shared style nor the layout; a caller that wants the style in use has to assign it and call
 * AplicaEstiloRelatorio.
 */
#include "ui/main/EstiloRelatorio.h"

#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/vdCustomSQL.h"
#include "core/text/LogFile.h"
#include "core/util/Excecoes.h"
#include "core/util/Cores.h"
#include "reportengine/base/ConfigRelGraf.h"
#include "reportengine/base/LayoutPadrao.h"
#include "ui/util/FormHelpers.h"

#include <QMap>
#include <QSqlQuery>
#include <QStringList>

TEstiloRelatorio::TEstiloRelatorio() : titulo(QStringLiteral("Arial"), 10), subtitulo(QStringLiteral("Arial"), 8) {
    titulo.setBold(true);
}

TEstiloRelatorio EstiloRelatorioPadrao() { return TEstiloRelatorio(); }

// One object for the whole program, built on first use. It is returned by reference, so a change
// made by one caller is seen by the others.
TEstiloRelatorio& EstiloRelatorio() {
    static TEstiloRelatorio e;
    return e;
}

TFonteModelo FonteModeloRelatorio(const QFont& f, const QColor& cor) {
    TFonteModelo m;
    m.nome = f.family();
    // Qt gives -1 as the point size of a font set in pixels; 8 is used then.
    m.tamanho = f.pointSizeF() > 0 ? f.pointSizeF() : 8;
    m.negrito = f.bold();
    m.italico = f.italic();
    m.sublinhado = f.underline();
    m.cor = cor;
    return m;
}

void AplicaEstiloRelatorio(const TEstiloRelatorio& e) {
    TConfigLayoutPadrao& c = ConfigLayoutPadrao();
    c.fonteTitulo = FonteModeloRelatorio(e.titulo, e.corTitulo);
    c.fontePeriodo = FonteModeloRelatorio(e.subtitulo, e.corSubtitulo);
    c.corFormas = e.cor;
}

namespace {
// Keys are in capitals because TextoParaCor looks them up that way. Values are 0xRRGGBB without an
// alpha byte, which CorParaTexto relies on when it compares.
const QMap<QString, QRgb>& nomesCores() {
    static const QMap<QString, QRgb> nomes = {
        {"CLBLACK", 0x000000},  {"CLWHITE", 0xFFFFFF}, {"CLRED", 0xFF0000},    {"CLGREEN", 0x008000},
        {"CLBLUE", 0x0000FF},   {"CLYELLOW", 0xFFFF00}, {"CLNAVY", 0x000080},  {"CLGRAY", 0x808080},
        {"CLSILVER", 0xC0C0C0}, {"CLMAROON", 0x800000}, {"CLOLIVE", 0x808000}, {"CLTEAL", 0x008080},
        {"CLPURPLE", 0x800080}, {"CLLIME", 0x00FF00},   {"CLAQUA", 0x00FFFF},  {"CLFUCHSIA", 0xFF00FF}};
    return nomes;
}
}  // namespace

bool TextoParaCor(const QString& texto, QColor& cor) {
    const QString t = texto.trimmed();
    const QMap<QString, QRgb>& nomes = nomesCores();
    if (nomes.contains(t.toUpper())) {
        cor = QColor::fromRgb(nomes.value(t.toUpper()));
        return true;
    }
    // Read into a local first, so `cor` keeps its value when the text is no colour.
    const QColor lida = CorSerieDoTexto(t);
    if (!lida.isValid()) return false;
    cor = lida;
    return true;
}

// Expects "name;size;colour;style", where style adds up 1 bold, 2 italic, 4 underline and 8
// strike-out. "Arial;10;clNavy;5" gives Arial 10 in navy, bold and underlined. Parts after the
// fourth are ignored.
bool TextoParaFonte(const QString& texto, QFont& fonte, QColor& cor) {
    const QStringList p = texto.split(';');
    if (p.size() < 4) return false;
    bool okTamanho = false, okEstilo = false;
    const int tamanho = p[1].trimmed().toInt(&okTamanho);
    const int estilo = p[3].trimmed().toInt(&okEstilo);
    // The colour is tested last because TextoParaCor writes to `cor`: when the size or style is
    // bad, the || stops earlier and both outputs stay unchanged.
    if (!okTamanho || !okEstilo || tamanho <= 0 || !TextoParaCor(p[2], cor)) return false;
    fonte = QFont(p[0].trimmed(), tamanho);
    fonte.setBold(estilo & 1);
    fonte.setItalic(estilo & 2);
    fonte.setUnderline(estilo & 4);
    fonte.setStrikeOut(estilo & 8);
    return true;
}

QString CorParaTexto(const QColor& cor) {
    // QColor::rgb() carries the alpha in its top byte; unless it is masked off, an opaque colour
    // would match no name in the table.
    const QRgb rgb = cor.rgb() & 0xFFFFFF;
    const QMap<QString, QRgb>& nomes = nomesCores();
    // Rebuilds the mixed-case name from the key: "CLNAVY" gives "cl" + "N" + "avy", so "clNavy".
    // TextoParaCor accepts it because it ignores case.
    for (auto i = nomes.cbegin(); i != nomes.cend(); ++i)
        if (i.value() == rgb) return QStringLiteral("cl") + i.key().mid(2, 1) + i.key().mid(3).toLower();
    // A colour without a name is written as hexadecimal padded to eight digits; a TColorDaCor
    // value of 255 gives "$000000FF".
    return QStringLiteral("$") + QStringLiteral("%1").arg(TColorDaCor(cor), 8, 16, QLatin1Char('0')).toUpper();
}

// The order of the four parts must stay the one TextoParaFonte reads.
QString FonteParaTexto(const QFont& fonte, const QColor& cor) {
    return fonte.family() + QLatin1Char(';') + QString::number(fonte.pointSize()) + QLatin1Char(';') + CorParaTexto(cor) +
           QLatin1Char(';') + QString::number(FontStyleParaInteiro(fonte));
}

void GravaEstiloRelatorio(TvdConnection& conexao, const TEstiloRelatorio& e) {
    TvdQuery q(&conexao);
    const TCamposSQL valores{{QStringLiteral("flCorRelatorio"), TextoSQL(CorParaTexto(e.cor))},
                             {QStringLiteral("flFontTitulo"), TextoSQL(FonteParaTexto(e.titulo, e.corTitulo))},
                             {QStringLiteral("flFontSubTitulo"), TextoSQL(FonteParaTexto(e.subtitulo, e.corSubtitulo))}};
    // A database without the seed row would keep nothing: the first choice makes the row.
    QSqlQuery existe = conexao.Executa(QStringLiteral("SELECT FIRST 1 IDREGISTRO FROM evdPersonalizaRel"));
    // The empty last list names no row to pick: the table is treated as holding a single one, and
    // LeEstiloRelatorio likewise reads just the first.
    if (existe.next()) vdCustomSQL.SQLUpdate(q, QStringLiteral("evdPersonalizaRel"), valores, {});
    else vdCustomSQL.SQLInsert(q, QStringLiteral("evdPersonalizaRel"), valores);
}

TEstiloRelatorio LeEstiloRelatorio(TvdConnection& conexao) {
    // The main window's base asks before its connection is opened: the built-in style then,
    // and the window asks again once connected.
    if (!conexao.Connected()) return EstiloRelatorioPadrao();
    try {
        QSqlQuery q = conexao.Executa(QStringLiteral("SELECT * FROM evdPersonalizaRel"));
        if (!q.next()) return EstiloRelatorioPadrao();
        TEstiloRelatorio e;
        // `e` may be half filled when one of these fails, so the built-in style is returned in its
        // place. An empty font field fails too, as it splits into one part instead of four.
        if (!TextoParaCor(q.value(QStringLiteral("flCorRelatorio")).toString(), e.cor) ||
            !TextoParaFonte(q.value(QStringLiteral("flFontTitulo")).toString(), e.titulo, e.corTitulo) ||
            !TextoParaFonte(q.value(QStringLiteral("flFontSubTitulo")).toString(), e.subtitulo, e.corSubtitulo))
            return EstiloRelatorioPadrao();
        return e;
    } catch (const std::exception& ex) {
        // A failed read is logged and not passed on, so the caller gets a usable style even when
        // the query cannot run.
        GravaLogSQL(QStringLiteral("CarregaEstiloRelatorio: ") + MensagemDaExcecao(ex));
        return EstiloRelatorioPadrao();
    }
}

TMargensFormulario& MargensFormulario() {
    static TMargensFormulario m;
    return m;
}

TMargensFormulario LeMargensFormulario(TvdConnection& conexao) {
    if (!conexao.Connected()) return {};
    try {
        QSqlQuery q = conexao.Executa(QStringLiteral(
            "SELECT flFormMargemTopo, flFormMargemBase, flFormMargemEsquerda, flFormMargemDireita FROM evdPersonalizaRel"));
        if (!q.next()) return {};
        TMargensFormulario m;
        bool ok[4] = {};
        m.topo = q.value(0).toDouble(&ok[0]);
        m.base = q.value(1).toDouble(&ok[1]);
        m.esquerda = q.value(2).toDouble(&ok[2]);
        m.direita = q.value(3).toDouble(&ok[3]);
        // One value that is not a number discards all four, so stored and default margins are not
        // mixed.
        if (!(ok[0] && ok[1] && ok[2] && ok[3])) return {};
        return m;
    } catch (const std::exception& ex) {
        GravaLogSQL(QStringLiteral("LeMargensFormulario: ") + MensagemDaExcecao(ex));
        return {};
    }
}

void GravaMargensFormulario(TvdConnection& conexao, const TMargensFormulario& m) {
    TvdQuery q(&conexao);
    vdCustomSQL.SQLUpdate(q, QStringLiteral("evdPersonalizaRel"),
                          {{QStringLiteral("flFormMargemTopo"), NumeroSQL(m.topo, 2)},
                           {QStringLiteral("flFormMargemBase"), NumeroSQL(m.base, 2)},
                           {QStringLiteral("flFormMargemEsquerda"), NumeroSQL(m.esquerda, 2)},
                           {QStringLiteral("flFormMargemDireita"), NumeroSQL(m.direita, 2)}},
                          {});
    // Done after the update, so an exception there leaves the shared margins as they were.
    MargensFormulario() = m;
}
