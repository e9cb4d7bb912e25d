/*
 * Turns a button's resource name into a picture in three steps. The name is reduced to its bare
 * function and a state, the function is looked up in one static table, and the icon name found
 * there becomes the path of an SVG rendered at the requested size and tinted for the state. A name
 * the table lacks gives an empty string, a null pixmap or a null icon instead of an error, so a
 * caller has to test the result.
 */
#include "ui/controls/IconesFuncao.h"

#include "core/util/Pastas.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>

namespace {

// function (the resource name without its state and number) -> icon of the set
const QHash<QString, QString>& tabela() {
    // Built once, on the first call, and handed out by reference. Keys must be in capitals and
    // must not end in a digit or in "_GRANDE", because funcao removes these before the lookup and
    // such a key would never be found. Several functions may share one icon.
    static const QHash<QString, QString> t = {
        // the list screens' buttons
        {QStringLiteral("INCLUIR"), QStringLiteral("list-add")},
        {QStringLiteral("INCLUIR_ITENS"), QStringLiteral("list-add")},
        {QStringLiteral("INCLUIR_LEITAO"), QStringLiteral("list-add")},
        {QStringLiteral("ALTERAR"), QStringLiteral("accessories-text-editor")},
        {QStringLiteral("BT_EDITAR"), QStringLiteral("accessories-text-editor")},
        {QStringLiteral("EXCLUIR"), QStringLiteral("edit-delete")},
        {QStringLiteral("BT_EXCLUIR"), QStringLiteral("edit-delete")},
        {QStringLiteral("BT_EXCLUIR_PEND"), QStringLiteral("edit-delete")},
        {QStringLiteral("LIXEIRA"), QStringLiteral("user-trash")},
        {QStringLiteral("VISUALIZAR"), QStringLiteral("document-print-preview")},
        {QStringLiteral("IMPRIMIR"), QStringLiteral("document-print")},
        {QStringLiteral("FILTRAR"), QStringLiteral("system-search")},
        {QStringLiteral("CANCELAR"), QStringLiteral("process-stop")},
        {QStringLiteral("FECHAR"), QStringLiteral("process-stop")},
        {QStringLiteral("BTFECHAR"), QStringLiteral("process-stop")},
        {QStringLiteral("FECHAR_PEQ"), QStringLiteral("process-stop")},
        {QStringLiteral("CONFIRMAR"), QStringLiteral("document-save")},
        {QStringLiteral("BT_OK"), QStringLiteral("document-save")},
        {QStringLiteral("DISQUETE"), QStringLiteral("document-save")},
        {QStringLiteral("ENVIAR"), QStringLiteral("mail-send-receive")},
        {QStringLiteral("LIMPAR"), QStringLiteral("edit-clear")},
        {QStringLiteral("SETA_DIREITA"), QStringLiteral("go-next")},
        {QStringLiteral("SETA_CIMA"), QStringLiteral("go-up")},
        {QStringLiteral("SETA_BAIXO"), QStringLiteral("go-down")},
        {QStringLiteral("ALTERNAR"), QStringLiteral("view-refresh")},
        {QStringLiteral("MARCAR_TODOS"), QStringLiteral("list-add")},
        {QStringLiteral("DESMARCAR_TODOS"), QStringLiteral("edit-clear")},
        // the panels' collapse and expand buttons (the side tabs "REDUZIR"/"EXPANDIR" are drawn)
        {QStringLiteral("REDUZIR"), QStringLiteral("go-previous")},
        {QStringLiteral("EXPANDIR"), QStringLiteral("go-next")},
        // report personalisation
        {QStringLiteral("FIGURA"), QStringLiteral("image-x-generic")},
        {QStringLiteral("FONTE"), QStringLiteral("preferences-desktop-font")},
        {QStringLiteral("COLOR"), QStringLiteral("preferences-desktop-theme")},
        // cards, notes and reports
        {QStringLiteral("FICHA_MATRIZ"), QStringLiteral("x-office-address-book")},
        {QStringLiteral("FICHA_LOTE"), QStringLiteral("x-office-address-book")},
        {QStringLiteral("GRAFICO_LOTE"), QStringLiteral("utilities-system-monitor")},
        {QStringLiteral("BT_BOLETIM"), QStringLiteral("text-x-generic")},
        {QStringLiteral("BT_FICHA_NOTA"), QStringLiteral("x-office-document")},
        {QStringLiteral("REL_NOTA"), QStringLiteral("document-print-preview")},
        {QStringLiteral("NOTA_COMPRA"), QStringLiteral("x-office-spreadsheet")},
        {QStringLiteral("NOTA_VENDA"), QStringLiteral("x-office-document")},
        {QStringLiteral("DETALHE_NOTA"), QStringLiteral("document-properties")},
        // finance, pharmacy and store
        {QStringLiteral("LANC_FIN_ENTRADA"), QStringLiteral("go-down")},
        {QStringLiteral("LANC_FIN_SAIDA"), QStringLiteral("go-up")},
        {QStringLiteral("LANC_FIN_PENDENTE"), QStringLiteral("appointment-new")},
        {QStringLiteral("BT_PAGAR"), QStringLiteral("go-jump")},
        {QStringLiteral("COMPRA_VACINA"), QStringLiteral("package-x-generic")},
        {QStringLiteral("COMPRA_MATERIAL"), QStringLiteral("package-x-generic")},
        {QStringLiteral("CONFIG_MATERIAL"), QStringLiteral("preferences-system")},
        {QStringLiteral("CONFIG_RACAO"), QStringLiteral("preferences-system")},
        {QStringLiteral("CONFIG_SISTEMA"), QStringLiteral("preferences-system")},
        {QStringLiteral("CONFIG"), QStringLiteral("preferences-system")},
        {QStringLiteral("CADASTROS"), QStringLiteral("x-office-address-book")},
        {QStringLiteral("AGENDA_TAREFAS"), QStringLiteral("x-office-calendar")},
        {QStringLiteral("USUARIOS"), QStringLiteral("system-users")},
        {QStringLiteral("GERAL"), QStringLiteral("folder")},
        {QStringLiteral("METAS"), QStringLiteral("go-top")},
        {QStringLiteral("AVALIACAO"), QStringLiteral("emblem-favorite")},
        {QStringLiteral("FAVORITO"), QStringLiteral("emblem-favorite")},
        // places, the agenda's pages, editing
        {QStringLiteral("PAIS"), QStringLiteral("applications-internet")},
        {QStringLiteral("ESTADO"), QStringLiteral("x-office-address-book")},
        {QStringLiteral("MUNICIPIO"), QStringLiteral("go-home")},
        {QStringLiteral("COMPROMISSOS"), QStringLiteral("x-office-calendar")},
        {QStringLiteral("COPIA_SEGURANCA"), QStringLiteral("media-floppy")},
        {QStringLiteral("EDITAR"), QStringLiteral("accessories-text-editor")},
        // the dashboard's documents tree and favourite reports
        {QStringLiteral("DOCUMENTOS_RECENTES"), QStringLiteral("folder-open")},
        {QStringLiteral("DOCUMENTOS_SALVOS"), QStringLiteral("folder")},
        {QStringLiteral("DOCUMENTO_FORMULARIO"), QStringLiteral("x-office-spreadsheet")},
        {QStringLiteral("DOCUMENTO_GRAFICO"), QStringLiteral("x-office-presentation")},
        {QStringLiteral("DOCUMENTO_RELATORIO"), QStringLiteral("x-office-document")},
        {QStringLiteral("RELATORIO_FAVORITO"), QStringLiteral("x-office-document")},
        {QStringLiteral("RELATORIO_INCONSISTENTE"), QStringLiteral("dialog-warning")},
    };
    return t;
}

// Read from the end of the resource name; Normal also covers "UP" and names without a state.
enum class TEstado { Normal, Sobre, Pressionado };

// "VISUALIZAR_OVER2" -> "VISUALIZAR" and the hover state; "CONFIRMAR_DOWN_GRANDE" -> "CONFIRMAR".
QString funcao(const QString& nome, TEstado& estado) {
    // Capitals make the lookup independent of letter case, and the patterns below are written in
    // capitals only.
    QString n = nome.toUpper();
    // The closing number goes first, so that a "_GRANDE" standing before it reaches the end of the
    // text, and a state standing before "_GRANDE" is then at the end for the state pattern.
    n.remove(QRegularExpression(QStringLiteral("\\d+$")));
    n.remove(QRegularExpression(QStringLiteral("_GRANDE$")));
    estado = TEstado::Normal;
    // The underscore is optional, so "BT_OKDOWN" is split as well as "BT_OK_DOWN".
    static const QRegularExpression sufixo(QStringLiteral("_?(UP|OVER|DOWN)$"));
    const QRegularExpressionMatch m = sufixo.match(n);
    // the number may stand before the state too: "LIMPAR2_OVER"
    QString base = m.hasMatch() ? n.left(m.capturedStart()) : QString();
    // After "LIMPAR2_OVER" loses its state, "LIMPAR2" remains; this takes off the inner number and
    // leaves the key "LIMPAR". Without a match the base is an empty string and nothing happens.
    base.remove(QRegularExpression(QStringLiteral("\\d+$")));
    // The state is cut off only when what remains is a known function. A word that merely ends in
    // the same letters stays whole: "GROUP" would give "GRO", which is not in the table, so
    // "GROUP" is returned with the Normal state.
    if (m.hasMatch() && tabela().contains(base)) {
        if (m.captured(1) == QLatin1String("OVER")) estado = TEstado::Sobre;
        else if (m.captured(1) == QLatin1String("DOWN")) estado = TEstado::Pressionado;
        n = base;
    }
    // An unknown name comes back without its number but with its state suffix, and the callers'
    // lookup then yields an empty icon name.
    return n;
}

}  // namespace

// The state is worked out and dropped: "VISUALIZAR" and "VISUALIZAR_OVER2" both give
// "document-print-preview".
QString IconeDaFuncao(const QString& nomeRecurso) {
    TEstado estado;
    return tabela().value(funcao(nomeRecurso, estado));
}

// Renders the function's SVG afresh on each call; nothing is cached here. The hover and pressed
// looks are painted over the same icon, so the set needs no separate files for them.
QPixmap ImagemIconeFuncao(const QString& nomeRecurso, int lado) {
    TEstado estado;
    const QString icone = tabela().value(funcao(nomeRecurso, estado));
    if (icone.isEmpty()) return {};
    // the SVG read through the image plug-in of the Qt SVG module, at the device's pixels
    QImageReader leitor(Pastas::ArquivoCompartilhado(QStringLiteral("icones/tango/") + icone + QStringLiteral(".svg")));
    // Before the application object exists there is no screen ratio to ask for, and 1.0 is used.
    const qreal escala = qApp ? qApp->devicePixelRatio() : 1.0;
    // The size is set before reading so that the SVG is rendered at the final pixel count, not
    // enlarged afterwards. With lado 16 and a ratio of 1.5 the image is 24 × 24 pixels.
    leitor.setScaledSize(QSize(lado, lado) * escala);
    QImage img = leitor.read();
    // A missing file or a missing SVG plug-in ends here as a null pixmap, the same result as an
    // unknown function.
    if (img.isNull()) return {};
    // The tint below needs a format with an alpha channel that QPainter can draw on.
    img = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (estado != TEstado::Normal) {
        // hover lightens the picture, pressing darkens it
        QPainter p(&img);
        // SourceAtop keeps the alpha of the picture underneath, so only the drawn parts are
        // tinted; the default mode would colour the transparent background as a square.
        p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        // The last number is the strength out of 255: about 27 % white for hover, about 24 % black
        // for pressed.
        p.fillRect(img.rect(), estado == TEstado::Sobre ? QColor(255, 255, 255, 70) : QColor(0, 0, 0, 60));
    }
    // Tells Qt that the extra pixels are density, not size: the 24-pixel image at ratio 1.5 is
    // laid out as 16 logical pixels.
    img.setDevicePixelRatio(escala);
    return QPixmap::fromImage(img);
}

// Pass the name without a state. "_DOWN" is appended to it, so "INCLUIR" and "INCLUIR2" both find
// their pressed picture, while "INCLUIR_OVER" would become "INCLUIR_OVER_DOWN", whose base is not
// in the table.
QIcon IconeFuncao(const QString& funcao, int lado) {
    const QPixmap normal = ImagemIconeFuncao(funcao, lado);
    if (normal.isNull()) return {};
    QIcon icone(normal);
    icone.addPixmap(ImagemIconeFuncao(funcao + QStringLiteral("_DOWN"), lado), QIcon::Selected);
    return icone;
}

// The keys come from a hash, so their order is not defined.
QStringList FuncoesComIcone() { return tabela().keys(); }
