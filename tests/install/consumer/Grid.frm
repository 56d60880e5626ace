object Grid: TWormPanel
  RowCount = 3
  ColCount = 4
end
