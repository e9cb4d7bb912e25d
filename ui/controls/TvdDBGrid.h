#pragma once
// The data grid of the set over a TvdQuery: flat white look, striped records, a dark
// selected row with a blue bar at its left edge, titles in title case with a marker for the
// ordered or filtered column, check-box columns toggled by double click ('S'/'N'),
// progress-bar columns, dates in the farm's calendar kind, and records marked by key with
// plain, Ctrl and Shift clicks.
#include "ui/controls/vdComum.h"

#include <QColor>
#include <QFont>
#include <QSet>
#include <QStringList>
#include <QTableView>
#include <functional>

class QFontMetrics;
class QMimeData;
class QPainter;
class QRect;
class TvdQuery;
class TvdQueryModel;
class TvdField;

enum TvdColStyle { vdcosNone, vdcosCheckbox, vdcosProgressBar };
// A one-pixel frame inside each cell.
enum TvdCellStyle { vdcsNone, vdcsRaised, vdcsLowered };

struct TvdColumn {
    QString FieldName;
    QString Title;  // the field name when empty
    int Width = 0;  // 0: the grid's default
    Qt::Alignment Alignment = Qt::AlignLeft;
    TvdColStyle vdColStyle = vdcosNone;
    QString vdDisplayFormat;
    bool Visible = true;
    bool OrdemMarcada = false;  // title marker
    Qt::Alignment TitleAlignment = {};  // none: as the values
    bool SemTitulo = false;  // headed by nothing (a legend swatch, a bar), not by a word from the field
    QColor Cor;  // text (and bar) colour of the column's rows that are not selected; invalid: the grid's
};

namespace vdCoresGrade {
constexpr quint32 Listra = 0x00F0EBE8;
constexpr quint32 Selecao = 0x005F4B40;
constexpr quint32 BarraSelecao = 0x00EEAD00;
constexpr quint32 Linha = 0x00E8E5E5;
}  // namespace vdCoresGrade

class TvdDBGrid : public QTableView {
    Q_OBJECT
    MIREL_VDAUTOR
public:
    explicit TvdDBGrid(QWidget* parent = nullptr);

    void SetDataSet(TvdQuery* query);
    TvdQuery* DataSet() const { return m_query; }
    TvdQueryModel* Modelo() const { return m_modelo; }

    // Columns shown, in order; with none, every field of the result.
    QList<TvdColumn>& Columns() { return m_colunas; }
    TvdColumn& AddColumn(const QString& campo, const QString& titulo = {}, int largura = 0);
    // Re-applies the column list to the open result (after an open or a change of the list).
    void AplicaColunas();
    // The column of the list shown at a model column, or nullptr.
    const TvdColumn* ColunaDoModelo(int colunaModelo) const;
    void SetColunaVisivel(const QString& campo, bool visivel);
    // The heading of a model column: its caption, or a word made from its field's name.
    QString TituloColuna(int colunaModelo) const;
    // The heading of a caption over a field: the caption, unless it is empty or the field's name.
    static QString TituloDe(const QString& titulo, const QString& campo);

    int vdRowHeight() const { return m_alturaLinha; }
    void SetvdRowHeight(int h);

    // Drawing options: a 3-D frame around every cell (two pixels on the titles), a raised or
    // lowered frame inside each data cell, long texts shortened in the middle word-wise
    // (otherwise cut at the cell's edge), and the stored title-click flag.
    bool vdLook3D() const { return m_look3D; }
    void SetvdLook3D(bool v);
    TvdCellStyle vdCellStyle() const { return m_estiloCelula; }
    void SetvdCellStyle(TvdCellStyle v);
    bool vdShortenedPathNames() const { return m_encurtaTextos; }
    void SetvdShortenedPathNames(bool v);
    bool vdAcceptClickOnTitle() const { return m_cliqueTitulo; }
    void SetvdAcceptClickOnTitle(bool v) { m_cliqueTitulo = v; }
    // Fired after the grid painted a cell: the column's field ("" on the title row), the
    // painter, the grid column and row (row 0 is the title row), the cell, whether it is
    // selected and the text written ("" for check-box and progress-bar cells).
    std::function<void(const QString& campo, QPainter& p, int coluna, int linha, const QRect& celula, bool selecionada,
                       const QString& texto)>
        vdOnDrawCell;
    // A text fitted to a width as a path is: the middle goes, the last word stays.
    static QString EncurtaComoCaminho(const QString& texto, const QFontMetrics& metricas, int largura);

    bool GetOrdemColuna(int indice) const;
    void SetOrdemColuna(int indice, bool valor);

    // The title as shown ("data de PARTO" -> "Data de Parto").
    static QString TituloCapitalizado(const QString& titulo);
    // The font the title row is painted in; a column is widened to the title in it.
    static QFont FonteTitulo();
    // The width a model column needs for its whole title, margins included.
    int LarguraTitulo(int colunaModelo) const;
    // Check value of a field's value: text "S" or "1", integer 1, boolean true.
    static bool ValorMarcado(const QVariant& valor);
    // The text of a data cell: dates follow the calendar kind, then OnGetText may change it.
    QString TextoCelula(int linha, int colunaModelo) const;
    // Negates the check value of a check-box cell and hands the new "S"/"N" to vdOnGravaCheck.
    void AlternaCheck(int linha, int colunaModelo);

    std::function<void(const QString& campo, int linha, QString& texto)> OnGetText;
    // The text colour of a record that is not selected (0-based row); left alone, the grid's own.
    std::function<void(int linha, QColor& cor)> OnCorTexto;
    // The colour of a record's progress-bar cells (0-based row), after OnCorTexto.
    std::function<void(int linha, QColor& cor)> OnCorBarra;
    // Writes a toggled check value (the form posts it to its table); without it the
    // toggle raises, as a read-only data set does.
    std::function<void(int linha, const QString& campo, const QString& valor)> vdOnGravaCheck;

    // Record marking by key.
    QString vdPrimaryKey;
    QString vdSecundaryIndex;
    void LimpaSelecao() { m_marcados.clear(); }
    const QStringList& Marcados() const { return m_marcados; }
    QString ChaveRegistro(int linha) const;
    // A whole click inside the grid on a row: the press, then the release.
    void MarcaClique(int linha, Qt::KeyboardModifiers mods, Qt::MouseButton botao = Qt::LeftButton);
    // Press: plain (marks just this record unless it is marked already, so a group can be
    // dragged), Ctrl (toggles it), Shift (range from the marks to it).
    void MarcaPressao(int linha, Qt::KeyboardModifiers mods, Qt::MouseButton botao);
    // Release after a plain press: inside the grid the marks become just the current record.
    void MarcaSoltura(int linhaAtual, bool dentroDaGrade);
    // Range marking from the first/last mark to the record at `linha`, walking the records in
    // their order and stopping at the anchor mark or where the index leaves its range.
    void MarcaIntervalo(int linha);

    // The marked keys a drag carries, one a line, under this type; the drop side may also
    // ask the source grid for Marcados().
    static constexpr const char* TipoMimeMarcados = "application/x-mirel-registros-marcados";
    QMimeData* DadosArrasto() const;

protected:
    // Runs the drag of the marked records; owns `dados`.
    virtual void IniciaArrasto(QMimeData* dados);
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void marca(const QString& chave);
    bool m_cliqueSimples = false;  // a plain press waiting for its release or a drag
    QPoint m_pontoPressao;
    TvdQuery* m_query = nullptr;
    TvdQueryModel* m_modelo = nullptr;
    QList<TvdColumn> m_colunas;
    int m_alturaLinha = 21;
    bool m_look3D = false;
    TvdCellStyle m_estiloCelula = vdcsNone;
    bool m_encurtaTextos = false;
    bool m_cliqueTitulo = false;
    QStringList m_marcados;  // sorted, no duplicates
};
