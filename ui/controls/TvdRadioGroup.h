#pragma once
// The radio group rebuilt on the set's radio buttons: one button per item, laid out in
// columns, a flat light-grey frame with the caption at 8 pixels.
#include "ui/controls/vdComum.h"

#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>

class TvdGroupButton;

class TvdRadioGroup : public QWidget {
    Q_OBJECT
    MIREL_VDAUTOR
public:
    explicit TvdRadioGroup(QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& c);
    QStringList Items() const { return m_itens; }
    void SetItems(const QStringList& itens);
    int ItemIndex() const { return m_indice; }
    void SetItemIndex(int i);
    int Columns() const { return m_colunas; }
    void SetColumns(int c);
    std::function<void()> OnClick;
    virtual bool PodeModificar() const { return true; }

    const QList<TvdGroupButton*>& Botoes() const { return m_botoes; }
    // Places the buttons in columns (done after every change of items, size or font).
    void Arranja();
    void BotaoClicado(TvdGroupButton* b);

signals:
    void Click();
    void Alterado();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void Atualiza();
    QString m_caption;
    QStringList m_itens;
    int m_indice = -1;
    int m_colunas = 1;
    QList<TvdGroupButton*> m_botoes;
    bool m_atualizando = false;
};

// The flat group frame: a one-pixel $00D2D2D2 frame with the caption written at 8 pixels.
void PintaMolduraPlana(QWidget* w, const QString& caption);
