/*
 * Paints the controls' pictures with QPainter and serves them by name from a cache. ImagemRecurso
 * upper-cases the name and, on a first request, asks desenha, which maps it to a painter function
 * and its arguments; if that gives nothing, the function icon set is tried. The outcome is kept
 * either way, and a name left without a picture is noted for RecursosSemImagem. Where a painter
 * keeps a colour array, the state (0 normal, 1 hover, 2 pressed) indexes it directly, so it must
 * stay in that range.
 */
#include "ui/controls/vdImagens.h"

#include "ui/controls/vdComum.h"
#include "ui/controls/IconesFuncao.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace {

// A new QPixmap holds undefined pixels, so it is filled before any painting; the default
// transparent fill also leaves the area round a shape see-through.
QPixmap nova(int w, int h, const QColor& fundo = Qt::transparent) {
    QPixmap p(w, h);
    p.fill(fundo);
    return p;
}

// 16 x 16 round glyph button: normal, hover and pressed differ by the disc colour.
QPixmap disco(int estado, const std::function<void(QPainter&)>& glifo) {
    QPixmap p = nova(16, 16);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // CorTColor takes $00BBGGRR, so 0x00C8C0BA is red BA, green C0, blue C8.
    const QColor cores[] = {CorTColor(0x00C8C0BA), CorTColor(vdCores::Destaque), CorTColor(vdCores::FaixaEscura)};
    g.setPen(Qt::NoPen);
    g.setBrush(cores[estado]);
    g.drawEllipse(QRectF(1, 1, 14, 14));
    // The glyph callback inherits this white round-capped pen and an empty brush, so it only has
    // to issue strokes in the 16 x 16 space.
    g.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.setBrush(Qt::NoBrush);
    glifo(g);
    return p;
}

// The clear button: two crossing strokes from 5.5 to 10.5 both ways, centred on 8, the middle of
// the disc.
QPixmap limpar(int estado) {
    return disco(estado, [](QPainter& g) {
        g.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
        g.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
    });
}

// The drop-down arrow: a downward triangle 8 wide and 5 high with no disc behind it, so the state
// shows in the triangle's own colour.
QPixmap seta(int estado) {
    QPixmap p = nova(16, 16);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor cores[] = {CorTColor(vdCores::TextoCinza), CorTColor(vdCores::Destaque), CorTColor(vdCores::FaixaEscura)};
    g.setPen(Qt::NoPen);
    g.setBrush(cores[estado]);
    QPainterPath t;
    t.moveTo(4, 6);
    t.lineTo(12, 6);
    t.lineTo(8, 11);
    t.closeSubpath();
    g.drawPath(t);
    return p;
}

// The narrow tab that collapses (arrow to the left) or expands (to the right) a side panel.
QPixmap abaPainel(int estado, bool expande) {
    QPixmap p = nova(12, 48);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // Here the normal face is the dark strip colour and the pressed one the grey text colour, the
    // reverse of the arrow in seta.
    const QColor cores[] = {CorTColor(vdCores::FaixaEscura), CorTColor(vdCores::Destaque), CorTColor(vdCores::TextoCinza)};
    g.setPen(Qt::NoPen);
    g.setBrush(cores[estado]);
    g.drawRoundedRect(QRectF(0.5, 0.5, 11, 47), 3, 3);
    g.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The tip and the open end swap sides with the direction: expanding strokes run from x 4 to 8
    // and back, which points right; collapsing ones run from 8 to 4, which points left.
    const double ponta = expande ? 8 : 4, base = expande ? 4 : 8;
    // Two chevrons, each 5 high: the first spans y 18 to 23 and the second 26 to 31, with the tip
    // halfway at y + 2.5.
    for (double y : {18.0, 26.0}) {
        g.drawLine(QPointF(base, y), QPointF(ponta, y + 2.5));
        g.drawLine(QPointF(ponta, y + 2.5), QPointF(base, y + 5));
    }
    return p;
}

// A calendar sheet with a filled header strip; corrido writes 1000 on it in place of the day
// squares.
QPixmap calendario(int estado, bool corrido) {
    QPixmap p = nova(16, 16);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // Only state 1 changes the colour, so the pressed calendar looks the same as the normal one.
    const QColor cor = estado == 1 ? CorTColor(vdCores::Destaque) : CorTColor(vdCores::FaixaEscura);
    g.setPen(QPen(cor, 1));
    g.setBrush(Qt::white);
    g.drawRoundedRect(QRectF(1.5, 2.5, 13, 12), 1.5, 1.5);
    g.fillRect(QRectF(2, 3, 12, 3), cor);
    g.setPen(Qt::NoPen);
    g.setBrush(cor);
    if (corrido) {
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(6);
        f.setBold(true);
        g.setFont(f);
        // Text is drawn with the pen, which was switched off above for the day squares, so it has
        // to be set again.
        g.setPen(cor);
        g.drawText(QRectF(1, 6, 14, 8), Qt::AlignCenter, QStringLiteral("1000"));
    } else {
        // Six 2 x 2 squares on a 3-pixel step: x starts at 4, 7 and 10, y at 8 and 11, which stays
        // inside the frame.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) g.drawRect(QRectF(4 + x * 3, 8 + y * 3, 2, 2));
    }
    return p;
}

QPixmap updown(int estado) {  // 0 normal, 1 up-hover, 2 down-hover, 3 hover
    // Filled white rather than transparent, unlike the other 16 x 16 pictures here, so it covers
    // what lies behind it.
    QPixmap p = nova(16, 16, Qt::white);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor normal = CorTColor(vdCores::TextoCinza), foco = CorTColor(vdCores::Destaque);
    auto tri = [&](bool cima, const QColor& c) {
        QPainterPath t;
        if (cima) {
            t.moveTo(4, 7);
            t.lineTo(12, 7);
            t.lineTo(8, 3);
        } else {
            t.moveTo(4, 9);
            t.lineTo(12, 9);
            t.lineTo(8, 13);
        }
        t.closeSubpath();
        g.fillPath(t, c);
    };
    // State 1 lights the upper arrow, 2 the lower and 3 both, so the two conditions overlap only
    // there.
    tri(true, estado == 1 || estado == 3 ? foco : normal);
    tri(false, estado == 2 || estado == 3 ? foco : normal);
    return p;
}

// One painter serves both kinds: radio chooses circle and dot or rounded square and tick, and a
// false habilitada swaps the dark border and mark for greys and the white face for the read-only
// field colour.
QPixmap caixa(bool marcada, bool habilitada, bool radio) {
    QPixmap p = nova(12, 12);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor borda = habilitada ? CorTColor(vdCores::FaixaEscura) : CorTColor(0x00B4B4B4);
    const QColor marca = habilitada ? CorTColor(vdCores::FaixaEscura) : CorTColor(0x00A0A0A0);
    g.setPen(QPen(borda, 1));
    g.setBrush(habilitada ? Qt::white : CorTColor(vdCores::SomenteLeitura));
    if (radio) {
        // The half-pixel offset centres the one-pixel border on whole pixels, 0 at the left and 11
        // at the right, so it fills the 12 x 12 picture and stays sharp.
        g.drawEllipse(QRectF(0.5, 0.5, 11, 11));
        if (marcada) {
            // The pen goes off so that the dot keeps its 6-pixel diameter and gains no border.
            g.setPen(Qt::NoPen);
            g.setBrush(marca);
            g.drawEllipse(QRectF(3, 3, 6, 6));
        }
    } else {
        g.drawRoundedRect(QRectF(0.5, 0.5, 11, 11), 2, 2);
        if (marcada) {
            g.setPen(QPen(marca, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            g.drawPolyline(QPolygonF({QPointF(2.5, 6), QPointF(5, 8.5), QPointF(9.5, 3)}));
        }
    }
    return p;
}

// The large confirm/cancel pictures (91 x 26): a rounded face with a small glyph at the left.
QPixmap botaoGrande(int estado, bool confirmar) {
    QPixmap p = nova(91, 26);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor faces[] = {CorTColor(vdCores::FaixaEscura), CorTColor(0x007A6455), CorTColor(0x00403228)};
    g.setPen(Qt::NoPen);
    g.setBrush(faces[estado]);
    g.drawRoundedRect(QRectF(0.5, 0.5, 90, 25), 4, 4);
    // Green for confirm and light red for cancel; QColor takes red, green, blue in that order,
    // unlike the CorTColor values above.
    g.setPen(QPen(confirmar ? QColor(0x7c, 0xd3, 0x6b) : QColor(0xf0, 0x7a, 0x6a), 2.2, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    // Both glyphs stay within x 8 to 18, at the left of the 91-pixel face.
    if (confirmar)
        g.drawPolyline(QPolygonF({QPointF(8, 13), QPointF(11.5, 17), QPointF(18, 9)}));
    else {
        g.drawLine(QPointF(9, 9), QPointF(17, 17));
        g.drawLine(QPointF(17, 9), QPointF(9, 17));
    }
    return p;
}

QPixmap marcaObrigatorio() {
    QPixmap p = nova(7, 7);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0xd0, 0x30, 0x30));
    g.drawEllipse(QRectF(1, 1, 5, 5));
    return p;
}

// An amber triangle with an exclamation mark: the line from y 3 to 5 is its stroke and the point
// at 6.5 its dot.
QPixmap marcaAlerta() {
    QPixmap p = nova(8, 8);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QPainterPath t;
    t.moveTo(4, 0.5);
    t.lineTo(7.5, 7.5);
    t.lineTo(0.5, 7.5);
    t.closeSubpath();
    g.fillPath(t, QColor(0xf0, 0xa8, 0x20));
    g.setPen(QPen(Qt::black, 1));
    g.drawLine(QPointF(4, 3), QPointF(4, 5));
    g.drawPoint(QPointF(4, 6.5));
    return p;
}

QPixmap fundoIcones() {
    QPixmap p = nova(8, 76, CorTColor(vdCores::FundoDialogo));
    QPainter g(&p);
    // The gradient spans the full height of 76, so the white at the top has become the dialog
    // background by the bottom edge and meets it without a step.
    QLinearGradient grad(0, 0, 0, 76);
    grad.setColorAt(0, Qt::white);
    grad.setColorAt(1, CorTColor(vdCores::FundoDialogo));
    g.fillRect(p.rect(), grad);
    return p;
}

// 32 x 26 calculator button of the entry forms: a dark face with a display and keys.
QPixmap calculadora(int estado) {
    QPixmap p = nova(32, 26);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor faces[] = {CorTColor(vdCores::FaixaEscura), CorTColor(0x007A6455), CorTColor(0x00403228)};
    g.setPen(Qt::NoPen);
    g.setBrush(faces[estado]);
    g.drawRoundedRect(QRectF(0.5, 0.5, 31, 25), 4, 4);
    g.setBrush(QColor(0xd8, 0xe8, 0xd0));
    g.drawRect(QRectF(9, 4, 14, 5));
    g.setBrush(Qt::white);
    // Nine keys under the display: columns start at x 9, 14 and 19 and rows at y 11, 15 and 19, so
    // the last key ends at x 22.5, just inside the display's right edge at 23.
    for (int linha = 0; linha < 3; ++linha)
        for (int coluna = 0; coluna < 3; ++coluna) g.drawRect(QRectF(9 + coluna * 5, 11 + linha * 4, 3.5, 2.5));
    return p;
}

// 32 x 26 buttons of the pickers: a dark face with white arrows (one or two pointing right, left,
// up or down) or a magnifying glass.
enum class TGlifo { Direita, DuasDireita, Esquerda, DuasEsquerda, Sobe, Desce, Lupa };

QPixmap botaoGlifo(int estado, TGlifo glifo) {
    QPixmap p = nova(32, 26);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor faces[] = {CorTColor(vdCores::FaixaEscura), CorTColor(0x007A6455), CorTColor(0x00403228)};
    g.setPen(Qt::NoPen);
    g.setBrush(faces[estado]);
    g.drawRoundedRect(QRectF(0.5, 0.5, 31, 25), 4, 4);
    g.setBrush(Qt::white);
    auto triangulo = [&](QPointF a, QPointF b, QPointF c) {
        QPainterPath t;
        t.moveTo(a);
        t.lineTo(b);
        t.lineTo(c);
        t.closeSubpath();
        g.fillPath(t, Qt::white);
    };
    // Each arrow is 7 wide and 12 high, centred on y 13, half the button's height. A pair uses x 9
    // and 16, so the first ends where the second begins and the two span 9 to 23, centred on 16.
    auto direita = [&](double x) { triangulo({x, 7}, {x + 7, 13}, {x, 19}); };
    auto esquerda = [&](double x) { triangulo({x + 7, 7}, {x, 13}, {x + 7, 19}); };
    switch (glifo) {
    case TGlifo::Direita: direita(13); break;
    case TGlifo::DuasDireita: direita(9); direita(16); break;
    case TGlifo::Esquerda: esquerda(12); break;
    case TGlifo::DuasEsquerda: esquerda(9); esquerda(16); break;
    case TGlifo::Sobe: triangulo({10, 16}, {16, 8}, {22, 16}); break;
    case TGlifo::Desce: triangulo({10, 10}, {16, 18}, {22, 10}); break;
    // The lens is only outlined, so the brush goes off first; the handle then uses a thicker
    // round-capped pen.
    case TGlifo::Lupa:
        g.setBrush(Qt::NoBrush);
        g.setPen(QPen(Qt::white, 2));
        g.drawEllipse(QRectF(10, 5, 10, 10));
        g.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(12, 15), QPointF(8.5, 19.5));
        break;
    }
    return p;
}

// "<base>_UP" / "_OVER" / "_DOWN" (or "<base>" / "<base>_OVER" / "<base>_DOWN") of a glyph button.
bool glifoNomeado(const QString& n, QPixmap& imagem) {
    static const struct {
        const char* base;
        TGlifo glifo;
        // True when the normal picture's name ends in _UP, false when it is the bare base name.
        bool sufixoUp;
    } nomes[] = {{"REL_PG_POSTERIOR", TGlifo::Direita, true},   {"REL_ULTIMA_PG", TGlifo::DuasDireita, true},
                 {"REL_PG_ANTERIOR", TGlifo::Esquerda, true},   {"REL_PRIMEIRA_PG", TGlifo::DuasEsquerda, true},
                 {"SETA_SOBE", TGlifo::Sobe, true},             {"SETA_DESCE", TGlifo::Desce, true},
                 {"LOCALIZAR", TGlifo::Lupa, false}};
    for (const auto& e : nomes) {
        const QString base = QLatin1String(e.base);
        // imagem is written only on a match. For example LOCALIZAR_OVER fails this test, whose
        // suffix is empty for that entry, matches the next one and gets the lens on the hover
        // face.
        if (n == base + (e.sufixoUp ? QStringLiteral("_UP") : QString())) imagem = botaoGlifo(0, e.glifo);
        else if (n == base + QStringLiteral("_OVER")) imagem = botaoGlifo(1, e.glifo);
        else if (n == base + QStringLiteral("_DOWN")) imagem = botaoGlifo(2, e.glifo);
        else continue;
        // Reached only after one of the three matches, since the last branch skips to the next
        // entry.
        return true;
    }
    return false;
}

// The small picture of a management phase: a coloured tile with the phase's initials; the
// disabled one is its grey copy.
QPixmap fasePequena(const QString& sigla) {
    // The key is the unaccented three letters from the resource name and the inner text is what
    // gets painted, so PRE shows as PRÉ.
    static const QHash<QString, std::pair<QRgb, const char*>> fases = {
        {QStringLiteral("REP"), {0xFFC0504D, "REP"}}, {QStringLiteral("MAT"), {0xFFD16BA5, "MAT"}}, {QStringLiteral("PRE"), {0xFFF79646, "PRÉ"}},
        {QStringLiteral("CRE"), {0xFF9BBB59, "CRE"}}, {QStringLiteral("REC"), {0xFF4BACC6, "REC"}},
        {QStringLiteral("TER"), {0xFF8064A2, "TER"}}};
    const auto it = fases.find(sigla);
    // An unknown phase gives a null pixmap, which desenha passes on as having no picture.
    if (it == fases.end()) return {};
    QPixmap p = nova(56, 40);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    // A QHash iterator points at the value, so first is the tile colour and second the label;
    // neither is the key.
    g.setBrush(QColor::fromRgba(it->first));
    g.drawRoundedRect(QRectF(1, 1, 54, 38), 6, 6);
    // a pig's outline above the initials
    g.setBrush(QColor(255, 255, 255, 200));
    g.drawEllipse(QRectF(16, 5, 22, 13));
    g.drawEllipse(QRectF(35, 8, 8, 7));
    g.drawRect(QRectF(20, 16, 3, 4));
    g.drawRect(QRectF(31, 16, 3, 4));
    g.setPen(Qt::white);
    QFont f = g.font();
    f.setPixelSize(12);
    f.setBold(true);
    g.setFont(f);
    g.drawText(QRectF(0, 20, 56, 18), Qt::AlignCenter, QString::fromUtf8(it->second));
    return p;
}

// 24 x 24 pictures of the feed mill's report groups, on the glyph buttons' faces: a feed sack
// (operation), a bar chart (analysis), a ruled sheet (forms).
QPixmap grupoFabrica(int estado, int figura) {
    QPixmap p = nova(24, 24);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor faces[] = {CorTColor(vdCores::FaixaEscura), CorTColor(0x007A6455), CorTColor(0x00403228)};
    g.setPen(Qt::NoPen);
    g.setBrush(faces[estado]);
    g.drawRoundedRect(QRectF(0.5, 0.5, 23, 23), 4, 4);
    g.setBrush(Qt::white);
    g.setPen(QPen(faces[estado], 1));
    switch (figura) {
    case 0: {
        QPainterPath saco;
        saco.moveTo(8, 5);
        saco.lineTo(16, 5);
        saco.lineTo(15, 8);
        saco.cubicTo(20, 10, 20, 19, 17, 20);
        saco.lineTo(7, 20);
        saco.cubicTo(4, 19, 4, 10, 9, 8);
        saco.closeSubpath();
        g.drawPath(saco);
        g.setBrush(faces[estado]);
        for (double x : {9.0, 12.0, 15.0}) g.drawEllipse(QPointF(x, 15), 1.2, 1.2);
        break;
    }
    case 1:
        g.setPen(Qt::NoPen);
        // The bars are 7, 12 and 16 high, but y plus height is 20 for each, so they stand on one
        // baseline.
        g.drawRect(QRectF(5, 13, 3.5, 7));
        g.drawRect(QRectF(10.25, 8, 3.5, 12));
        g.drawRect(QRectF(15.5, 4, 3.5, 16));
        break;
    default:
        g.drawRect(QRectF(6, 4, 12, 16));
        g.setPen(QPen(faces[estado], 1.2));
        for (double y : {8.0, 11.0, 14.0, 17.0}) g.drawLine(QPointF(8, y), QPointF(16, y));
        break;
    }
    return p;
}

// The menu tree's arrow beside the chosen entry: 8 x 16, pointing left, in the page's colour.
QPixmap setaFundo() {
    QPixmap p = nova(8, 16);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    // The same colour as vdCores::FundoDialogo, 0x00F0EBE8, written here in red, green, blue
    // order.
    g.setBrush(QColor(0xE8, 0xEB, 0xF0));
    g.drawPolygon(QPolygonF({QPointF(0, 8), QPointF(8, 0), QPointF(8, 16)}));
    return p;
}

// Maps a resource name to its painter. The comparisons are case-sensitive, so the caller must
// upper-case the name first. A null result lets ImagemRecurso go on to the icon set.
QPixmap desenha(const QString& n) {
    if (n == "SETA_FUNDO") return setaFundo();
    if (QPixmap glifo; glifoNomeado(n, glifo)) return glifo;
    if (n == "TVDEDITCLEAR") return limpar(0);
    if (n == "TVDEDITCLEAROVER") return limpar(1);
    if (n == "TVDEDITCLEARDOWN") return limpar(2);
    if (n == "BT_LIMPAR_UP" || n == "LIMPAR_QUADRADO") return limpar(0);
    if (n == "BT_LIMPAR_OVER" || n == "LIMPAR_QUADRADO_OVER") return limpar(1);
    if (n == "BT_LIMPAR_DOWN" || n == "LIMPAR_QUADRADO_DOWN") return limpar(2);
    if (n == "TVDCOMBOBOX_UP") return seta(0);
    if (n == "TVDCOMBOBOX_OVER") return seta(1);
    if (n == "TVDCOMBOBOX_DOWN") return seta(2);
    if (n == "REDUZIR") return abaPainel(0, false);
    if (n == "REDUZIR_OVER") return abaPainel(1, false);
    if (n == "REDUZIR_DOWN") return abaPainel(2, false);
    if (n == "EXPANDIR") return abaPainel(0, true);
    if (n == "EXPANDIR_OVER") return abaPainel(1, true);
    if (n == "EXPANDIR_DOWN") return abaPainel(2, true);
    if (n == "TVDDATE") return calendario(0, false);
    if (n == "TVDDATEOVER") return calendario(1, false);
    if (n == "TVDDATEDOWN") return calendario(2, false);
    if (n == "TVDDATEDOWN1000") return calendario(0, true);
    if (n == "TVDUPDOWNUP") return updown(0);
    if (n == "TVDUPDOWNUPOVER") return updown(1);
    if (n == "TVDUPDOWNDOWNOVER") return updown(2);
    if (n == "TVDUPDOWNOVER") return updown(3);
    if (n == "TVDCHECKBOXCHECKEDENABLED") return caixa(true, true, false);
    if (n == "TVDCHECKBOXCHECKEDDISABLED") return caixa(true, false, false);
    if (n == "TVDCHECKBOXUNCHECKEDENABLED") return caixa(false, true, false);
    if (n == "TVDCHECKBOXUNCHECKEDDISABLED") return caixa(false, false, false);
    if (n == "TVDRADIOCHECKEDENABLED") return caixa(true, true, true);
    if (n == "TVDRADIOCHECKEDDISABLED") return caixa(true, false, true);
    if (n == "TVDRADIOUNCHECKEDENABLED") return caixa(false, true, true);
    if (n == "TVDRADIOUNCHECKEDDISABLED") return caixa(false, false, true);
    if (n == "CONFIRMAR_GRANDE") return botaoGrande(0, true);
    if (n == "CONFIRMAR_OVER_GRANDE") return botaoGrande(1, true);
    if (n == "CONFIRMAR_DOWN_GRANDE") return botaoGrande(2, true);
    if (n == "CANCELAR_GRANDE") return botaoGrande(0, false);
    if (n == "CANCELAR_OVER_GRANDE") return botaoGrande(1, false);
    if (n == "CANCELAR_DOWN_GRANDE") return botaoGrande(2, false);
    if (n == "IMG_OBRIGATORIO") return marcaObrigatorio();
    if (n == "IMG_ALERTA") return marcaAlerta();
    if (n == "BACKGROUND_ICONS") return fundoIcones();
    // The position in this array is the figure number given to grupoFabrica, so the order must
    // match its switch.
    static const char* const grupos[] = {"RACAO", "FABRICA_ANALISE", "FORMULARIO"};
    for (int i = 0; i < 3; ++i) {
        const QString base = QLatin1String(grupos[i]);
        if (n == base + QStringLiteral("_UP")) return grupoFabrica(0, i);
        if (n == base + QStringLiteral("_OVER")) return grupoFabrica(1, i);
        if (n == base + QStringLiteral("_DOWN")) return grupoFabrica(2, i);
    }
    if (n == "CALC_UP") return calculadora(0);
    if (n == "CALC_OVER") return calculadora(1);
    if (n == "CALC_DOWN") return calculadora(2);
    // mid(5, 3) takes the three letters after the FASE_ prefix, so FASE_MAT_PEQ gives MAT.
    if (n.startsWith(QLatin1String("FASE_")) && n.endsWith(QLatin1String("_PEQ"))) return fasePequena(n.mid(5, 3));
    // The grey copy is made from the same tile; for an unknown phase the null pixmap comes back
    // null, so the name still counts as having no picture.
    if (n.startsWith(QLatin1String("FASE_")) && n.endsWith(QLatin1String("_DESAB")))
        return GeraBitmapDesabilitado(fasePequena(n.mid(5, 3)), 0.45);
    return {};
}

}  // namespace

namespace {
QStringList& semImagem() {
    static QStringList l;
    return l;
}
}  // namespace

QPixmap ImagemRecurso(const QString& nome) {
    // Lives for the whole run and is changed without a lock, so calls belong on the GUI thread, as
    // QPixmap itself expects.
    static QHash<QString, QPixmap> cache;
    const QString chave = nome.toUpper();
    auto it = cache.find(chave);
    if (it == cache.end()) {
        // drawn here, else the icon set's picture of the button's function
        QPixmap p = desenha(chave);
        if (p.isNull()) p = ImagemIconeFuncao(chave);
        // An empty name is not listed as missing, since it stands for no request for a particular
        // picture.
        if (p.isNull() && !chave.isEmpty() && !semImagem().contains(chave)) semImagem() << chave;
        // Null results are stored too, so a name without a picture is searched for only once. The
        // iterator is replaced because the old one was end() and could not be read.
        it = cache.insert(chave, p);
    }
    return *it;
}

QStringList RecursosSemImagem() { return semImagem(); }

QPixmap GeraBitmapDesabilitado(const QPixmap& origem, double tint) {
    if (origem.isNull()) return {};
    // ARGB32 keeps colour independent of alpha; in a premultiplied format the channels could not
    // be rewritten without regard to it.
    QImage img = origem.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* linha = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = linha[x];
            int cinza = int(0.30 * qRed(c) + 0.59 * qGreen(c) + 0.11 * qBlue(c));
            // Moves the grey by the fraction tint of its distance to white: pure red gives 76, and
            // a tint of 0.45 makes it int(76 + 179 * 0.45) = 156. Alpha is carried over below, so
            // smoothed edges stay smooth.
            cinza = int(cinza + (255 - cinza) * tint);
            linha[x] = qRgba(cinza, cinza, cinza, qAlpha(c));
        }
    }
    return QPixmap::fromImage(img);
}
