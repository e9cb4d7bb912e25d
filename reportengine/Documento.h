#pragma once
// A report laid out in pages: what the preview, printer, PDF and the file exports draw,
// and what the report history keeps (Serializa/Desserializa).
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QVariant>

enum class TTipoItem { Texto, Linha, Retangulo, Elipse, Imagem };

struct TItemPagina {
    TTipoItem tipo = TTipoItem::Texto;
    QRectF ret;  // millimetres from the sheet's top left; a line runs from topLeft to bottomRight
    QString texto;
    QVariant valor;  // the raw value behind a field or calculation (spreadsheets keep numbers)
    QString fonte = QStringLiteral("Arial");
    double tamanho = 8;
    bool negrito = false, italico = false, sublinhado = false;
    QColor cor = Qt::black;
    QColor fundo;          // invalid: transparent
    QColor preenchimento;  // shapes
    int alinhamento = Qt::AlignLeft;
    bool quebraLinha = false;
    double espessura = 0.2;
    QImage imagem;
    QByteArray desenho;  // a vector drawing (Desenho.h) printed instead of a raster picture
    QString nome;   // the template component
    QString banda;  // the band kind it was printed in (titulo, cabecalho, detalhe, grupo, sumario, rodape)
};

// A place the user can click in the preview: the action names a handler of the window
// that printed the report; the values are the row the component was printed with; the key is
// the integer the window stored for this occurrence when it was drawn (the component's tag as
// printed unless a draw handler gave another).
struct TAreaClicavel {
    QRectF ret;
    QString acao;
    QString componente;
    QVariantMap valores;
    int chave = 0;
};

struct TPaginaRelatorio {
    QList<TItemPagina> itens;
    QList<TAreaClicavel> areas;
};

struct TDocumentoRelatorio {
    QString titulo;
    QString arquivoModelo;
    double largura = 210, altura = 297;  // sheet, millimetres, as printed (landscape already swapped)
    bool paisagem = false;
    QList<TPaginaRelatorio> paginas;

    int NumPaginas() const { return paginas.size(); }
    // Every text of a page in reading order (top to bottom, left to right).
    QStringList Textos(int pagina) const;

    QByteArray Serializa() const;
    // Throws EvdErro when the bytes are not a kept report.
    static TDocumentoRelatorio Desserializa(const QByteArray& dados);
};
