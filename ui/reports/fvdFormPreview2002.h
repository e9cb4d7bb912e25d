#pragma once
// The print preview of every report: one page at a time, page navigation, zoom (whole page,
// page width, 100 %, or a percentage), printing, export to a file, and clickable areas
// (drill-down links) that call the handler of the window that printed the report.
#include "reportengine/Documento.h"
#include "reportengine/Exportacao.h"

#include <QDialog>
#include <QWidget>
#include <functional>

class QLabel;
class QPrinter;
class QScrollArea;
class QSlider;
class QToolButton;

// Draws the current page at the chosen zoom.
class TVisualizadorPagina : public QWidget {
    Q_OBJECT
public:
    explicit TVisualizadorPagina(QWidget* dono = nullptr);
    void SetDocumento(const TDocumentoRelatorio* doc) { m_doc = doc; atualiza(); }
    void SetPagina(int p) { m_pagina = p; atualiza(); }
    void SetZoom(int percentual);
    int Zoom() const { return m_zoom; }
    double PxPorMm() const;
    QSize sizeHint() const override;

signals:
    void AreaClicada(const TAreaClicavel& area);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    const TAreaClicavel* areaEm(const QPointF& p) const;
    void atualiza();
    const TDocumentoRelatorio* m_doc = nullptr;
    int m_pagina = 0;
    int m_zoom = 100;
};

class TfvdFormPreview2002 : public QDialog {
    Q_OBJECT
public:
    enum class TModoZoom { PaginaInteira, LarguraPagina, Cem, Percentual };

    // regenera lays the report out again for the printer or a file device; without it the
    // document shown is printed and exported as it stands.
    TfvdFormPreview2002(const TDocumentoRelatorio& doc, std::function<TDocumentoRelatorio(const QString&)> regenera = {},
                        QWidget* dono = nullptr);

    const TDocumentoRelatorio& Documento() const { return m_doc; }
    int PaginaAtual() const { return m_pagina; }  // 0-based
    QString TextoPagina() const;                  // "n/total"
    int ZoomAtual() const;
    TModoZoom ModoZoom() const { return m_modo; }

    void PrimeiraPagina();
    void PaginaAnterior();
    void ProximaPagina();
    void UltimaPagina();
    void IrParaPagina(int pagina);
    void ZoomPaginaInteira();
    void ZoomLarguraPagina();
    void Zoom100();
    void SetZoomPercentual(int p);

    // The document laid out again (a window's preview command changed it); the page stays when it still exists.
    void TrocaDocumento(const TDocumentoRelatorio& doc);
    // Prints to a configured printer (the print button asks for one first).
    bool ImprimeEm(QPrinter& impressora);
    // The export from the preview: the document for the file device, the file(s), the notice.
    bool ExportaRelatorio(const QString& caminho, TTipoExportacao tipo);

    // The handler of the drill-down links (the printing window's methods by name).
    std::function<void(const TAreaClicavel&)> AoClicarArea;

    QLabel* mskPreviewPage = nullptr;
    QSlider* trkZoom = nullptr;
    TVisualizadorPagina* ppViewer1 = nullptr;
    QToolButton *spbPreviewPrint = nullptr, *spExportSave = nullptr, *spbPreviewWhole = nullptr, *spbPreviewWidth = nullptr,
                *spbPreview100Percent = nullptr, *spbPreviewFirst = nullptr, *spbPreviewPrior = nullptr, *spbPreviewNext = nullptr,
                *spbPreviewLast = nullptr, *spbPreviewClose = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void imprimeComDialogo();
    void exportaComDialogo();
    void aplicaZoom();
    void atualizaPagina();
    TDocumentoRelatorio documentoPara(const QString& destino) const;

    TDocumentoRelatorio m_doc;
    std::function<TDocumentoRelatorio(const QString&)> m_regenera;
    QScrollArea* m_area = nullptr;
    int m_pagina = 0;
    TModoZoom m_modo = TModoZoom::Cem;
    int m_percentual = 100;
};
