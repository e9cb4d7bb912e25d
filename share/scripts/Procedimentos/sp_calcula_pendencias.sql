/* Pending purchases (entries bought with no note yet) per product and farm, rebuilt in the rows of the
   connection that calls it (the efabPendencia tables are global temporary tables). */
CREATE OR ALTER PROCEDURE SP_CALCULA_PENDENCIAS
AS
BEGIN
  DELETE FROM efabPendenciaIngrediente;
  DELETE FROM efabPendenciaNucleo;
  DELETE FROM efabPendenciaRacao;
  INSERT INTO efabPendenciaIngrediente (cdIngrediente, cdEmpresa, qtPendente, vlPendente)
    SELECT cdIngrediente, cdEmpresa, COUNT(*), SUM(COALESCE(vlTotal, qtIngrediente * vlUnitario))
    FROM efabLancamentoIngrediente WHERE flTipoLancamento = 'C' AND cdNota IS NULL GROUP BY cdIngrediente, cdEmpresa;
  INSERT INTO efabPendenciaNucleo (cdNucleo, cdEmpresa, qtPendente, vlPendente)
    SELECT cdNucleo, cdEmpresa, COUNT(*), SUM(COALESCE(vlTotal, qtNucleo * vlUnitario))
    FROM efabLancamentoNucleo WHERE flTipoLancamento = 'C' AND cdNota IS NULL GROUP BY cdNucleo, cdEmpresa;
  INSERT INTO efabPendenciaRacao (cdRacao, cdEmpresa, qtPendente, vlPendente)
    SELECT cdRacao, cdEmpresa, COUNT(*), SUM(COALESCE(vlTotal, qtRacao * vlUnitario))
    FROM efabLancamentoRacao WHERE flTipoLancamento = 'C' AND cdNota IS NULL GROUP BY cdRacao, cdEmpresa;
END
