#pragma once
// The extra columns of the general report by period ("Meta", "Média", "Total"), ticked on its page.
class QWidget;

struct TColunasAdicionais {
    bool meta = true, media = true, total = true;
};
// What the page of "Mirel - Geral" asks for; all three when the window has no such box.
TColunasAdicionais ColunasAdicionaisMirelGeral(const QWidget& janela);
